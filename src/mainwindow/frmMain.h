// The main window: conversion of typed points, the point list, the settings and the way to the tools.
#pragma once

#include <QWidget>

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Runs the start-up sequence (caption, settings, zone, parameter file, stores).
    void Form_Load();
};
