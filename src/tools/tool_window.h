// The frame every tool window shares: a window without owner that opens at the main window's place,
// asks before it closes (by its back button or its close box) and, on a confirmed close, undoes what it
// changed in the main window, shows the main window again and unloads itself.
//
// Option buttons group by their container as in the main window (mainwindow/option_groups.h): a tool
// calls mainwindow::groupOptionButtons(this) once its controls are built; the first show does it for
// any tool that has not.
#pragma once

#include "tools/tool_host.h"

#include <QWidget>

#include <string>

namespace tools {

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    // caption: the window's title; closeQuestion and closeTitle: the Yes/No question asked before the
    // window closes.
    ToolWindow(ToolHost& host, const QString& caption, std::string closeQuestion, std::string closeTitle);

    ToolHost& host() const { return host_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // What the tool gives back to the main window when it closes, before the main window is shown again.
    virtual void leaving() {}

private:
    ToolHost& host_;
    std::string closeQuestion_;
    std::string closeTitle_;
    bool closing_ = false;
};

// The designed size of the tool windows' inner area, in twips.
inline constexpr double toolWidthTwips = 11880;
inline constexpr double toolHeightTwips = 8490;

}  // namespace tools
