// The frame every tool window shares: a window without owner that opens at the main window's place and
// hands the screen back to the main window when the user leaves it.
//
// Two ways out:
//   - leave(): the tool's back button. It asks nothing itself; a tool that wants a question (for example
//     only while its list holds rows) asks it first and calls leave() on Yes:
//         connect(Command7, &QPushButton::clicked, this, [this] { if (!hasRows() || askBack()) leave(); });
//   - the close box: always asks closeQuestion (Yes/No, question icon, closeTitle); on No the window stays.
// Both then run the same steps: the window is disabled, the main window is shown (so that a parameter-file
// reload in leaving() shows its progress there), leaving() runs, core::scratchText is emptied and the
// window is unloaded (WA_DeleteOnClose). An error that none of leaving()'s handlers catches leaves the
// window all the same, on the error's way to the event loop's last resort.
//
// The busy state: setBusy(true) from the moment a run starts (before any file is loaded) until it ends.
// While busy the close box is ignored without a question and leave() does nothing; the tool disables its
// own controls itself. setBusy(false) when the run ends, on every way out.
//
// Option buttons group by their container as in the main window (mainwindow/option_groups.h): a tool
// calls widgets::groupOptionButtons(this) once its controls are built; the first show does it for
// any tool that has not.
#pragma once

#include "tools/tool_host.h"

#include <QWidget>

#include <string>

namespace tools {

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    // caption: the window's title; closeQuestion and closeTitle: the Yes/No question of the close box.
    ToolWindow(ToolHost& host, const QString& caption, std::string closeQuestion, std::string closeTitle);

    ToolHost& host() const { return host_; }

    // Back to the main window without a question (see above). Nothing happens while busy or leaving.
    void leave();

    void setBusy(bool busy) { busy_ = busy; }
    bool isBusy() const { return busy_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // What the tool gives back to the main window when it is left, after the main window is shown again.
    virtual void leaving() {}

private:
    // Shows the main window, runs leaving() and empties scratchText; the window is left afterwards.
    void handBack();

    enum class Phase { Open, Leaving, Left };

    ToolHost& host_;
    std::string closeQuestion_;
    std::string closeTitle_;
    Phase phase_ = Phase::Open;
    bool busy_ = false;
};

// The designed size of the tool windows' inner area, in twips.
inline constexpr double toolWidthTwips = 11880;
inline constexpr double toolHeightTwips = 8490;

}  // namespace tools
