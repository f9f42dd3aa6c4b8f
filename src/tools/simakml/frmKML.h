// The SIMA to KML converter: points and parcels of SIMA files written as KML documents. Here so far: the
// window and the way back to the main window.
#pragma once

#include "tools/tool_window.h"

class QPushButton;

class frmKML : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmKML(tools::ToolHost& host);

    QPushButton* Command2 = nullptr;  // "終了(&X)": back to the main window
};
