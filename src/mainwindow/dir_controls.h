// The drive list and the folder tree of the work-folder frame. On this platform the drives are the
// file-system roots (on Linux just "/"). Both keep their current path as text and report a change of it,
// whether the user or the program made it.
#pragma once

#include <QComboBox>
#include <QTreeView>

class QFileSystemModel;

namespace mainwindow {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const { return currentText(); }
    // Chooses the root that holds `path`; the change signal follows a change of the drive only.
    void setDrive(const QString& path);
    static QString driveOf(const QString& path);
};

class DirList : public QTreeView {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Shows and selects the folder; pathChanged follows when the path differs from the current one.
    void setPath(const QString& path);

signals:
    void pathChanged();

private:
    QFileSystemModel* model_;
    QString path_;
};

}  // namespace mainwindow
