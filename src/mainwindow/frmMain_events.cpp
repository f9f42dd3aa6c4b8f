// Wiring the controls' change and click events to the main window's handlers, and the window events.
#include "mainwindow/frmMain.h"

#include "mainwindow/dir_controls.h"
#include "widgets/input_boxes.h"
#include "widgets/option_groups.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using core::CoordinateRoute;
using core::DatumMethod;

using widgets::onChosen;

// Connects each control to its handler and then calls the four connect functions for the other
// panels; Qt keeps every connection made, so calling this a second time would run each handler
// twice per change.
void frmMain::connectHandlers()
{
    widgets::groupOptionButtons(this);

    // zone
    connect(cmbPara, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The combo reports index -1 when it is cleared or left with no current item, and the
        // guard keeps that from selecting a zone.
        if (index >= 0) selectZoneFromList();
    });
    connect(Check4, &QPushButton::toggled, this, [this] { toggleZoneAreaPanel(); });
    connect(Check1, &QPushButton::toggled, this, [this] { toggleParDetailPanel(); });

    // conversion options
    for (int i = 0; i < 6; ++i) onChosen(optWork[static_cast<size_t>(i)], this, [this, i] { selectConversionKind(i); });
    connect(chkInv, &QCheckBox::toggled, this, [this] { toggleInverse(); });
    onChosen(optXy, this, [this] { selectRoute(CoordinateRoute::XyToXyAndBl); });
    onChosen(optXy2, this, [this] { selectRoute(CoordinateRoute::XyToXy); });
    onChosen(optBl, this, [this] { selectRoute(CoordinateRoute::BlToBlAndXy); });
    onChosen(optBl2, this, [this] { selectRoute(CoordinateRoute::BlToBl); });
    onChosen(optR3, this, [this] { selectDatumMethod(DatumMethod::RegionalThen3Par); });
    onChosen(optR, this, [this] { selectDatumMethod(DatumMethod::RegionalOnly); });
    onChosen(opt3, this, [this] { selectDatumMethod(DatumMethod::All3Par); });
    // Each entry points at one group of four radio buttons, so g picks the group and i the button
    // in it; for example, choosing Option4[2] calls selectNumberFormat(2, 2).
    const std::array<std::array<QRadioButton*, 4>*, 4> formats = {&Option2, &Option3, &Option4, &Option5};
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 4; ++i)
            onChosen((*formats[static_cast<size_t>(g)])[static_cast<size_t>(i)], this, [this, g, i] { selectNumberFormat(g, i); });
    for (int i = 0; i < 3; ++i) onChosen(Option6[static_cast<size_t>(i)], this, [this, i] { selectDelimiter(i); });
    // textChanged also fires when code calls setText on a box, so printSettingEdited runs for
    // loaded settings as well as for typing.
    for (int i = 0; i < 3; ++i)
        connect(Text2[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this, i] { printSettingEdited(i); });
    for (int i = 0; i < 7; ++i) onChosen(Option1[static_cast<size_t>(i)], this, [this, i] { selectSaveFormat(i); });
    for (int i = 0; i < 2; ++i) onChosen(Option7[static_cast<size_t>(i)], this, [this, i] { selectFormatDataKind(i); });

    // extraction pattern
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) choosePattern();
    });
    // choosing the pattern already shown applies it again, undoing edits made in the boxes by hand
    connect(Combo2, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) choosePattern();
    });
    // Column box i and exclusion box i share the index, so both handlers work on the same pattern
    // column.
    for (int i = 0; i < 5; ++i) {
        QLineEdit* column = Text7[static_cast<size_t>(i)];
        QLineEdit* exclusion = Text8[static_cast<size_t>(i)];
        connect(column, &QLineEdit::textChanged, this, [this, i] { columnBoxChanged(i); });
        connect(exclusion, &QLineEdit::textChanged, this, [this, i] { excludeBoxChanged(i); });
    }
    // a blank, full-width or half-width, typed into an exclusion box enters "*"
    using widgets::InputBoxes;
    // Both the full-width blank and the ASCII space map to '*', so either key leaves a star in the
    // box.
    const InputBoxes::Replacements blankAsStar{{InputBoxes::fullWidthBlank, QChar('*')}, {QChar(' '), QChar('*')}};
    auto* boxes = new InputBoxes(this);
    for (int i = 0; i < 5; ++i) {
        // The Enter target is asked for at the moment Enter is pressed; the second argument is
        // false for a column box and true for the exclusion box of the same column.
        boxes->add(Text7[static_cast<size_t>(i)], {.enter = [this, i] { return patternEnterTarget(i, false); }});
        boxes->add(Text8[static_cast<size_t>(i)],
                   {.enter = [this, i] { return patternEnterTarget(i, true); }, .typed = blankAsStar});
    }
    // Enter in Text1 moves to the first Command12 button.
    boxes->add(Text1, {.enter = InputBoxes::to(Command12[0])});
    for (int i = 0; i < 2; ++i)
        connect(Check9[static_cast<size_t>(i)], &QCheckBox::toggled, this, [this, i] { leadClassClicked(i); });

    // work folder
    connect(Dir1, &mainwindow::DirList::pathChanged, this, [this] { dirChanged(); });
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { driveChanged(); });
    connect(Check6, &QCheckBox::toggled, this, [this] { programFolderClicked(); });

    // online map
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) chooseMapRecord();
    });
    connect(Check5[0], &QPushButton::toggled, this, [this] { toggleMapOrder(); });
    connect(Check5[1], &QPushButton::toggled, this, [this] { toggleMapNotation(); });
    // Only Text3[3] to Text3[5] share this handler and pass their own index; Text3[6] holds the
    // decimals and gets its own handler.
    for (int i = 3; i <= 5; ++i)
        connect(Text3[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this, i] { mapMarkBoxChanged(i); });
    connect(Text3[6], &QLineEdit::textChanged, this, [this] { mapDecimalsChanged(); });
    // the datum option takes the point again on every click, the chosen option included
    for (int i = 0; i < 2; ++i)
        connect(Option8[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this] { takePointToMap(); });

    // batch run
    connect(cmdIkkatsu, &QPushButton::clicked, this, [this] { runBatchConversion(); });
    // stopBatch only sets the stop flags and hides the button, and the running engine ends before
    // its next line; the window unlocks once runEngine has returned.
    connect(cmdBreak2, &QPushButton::clicked, this, [this] { stopBatch(); });
    // print and print font
    connect(Command5, &QPushButton::clicked, this, [this] { printPointList(); });
    connect(Command10, &QPushButton::clicked, this, [this] { choosePrintFont(); });

    // exit and about panel
    connect(Command6, &QPushButton::clicked, this, [this] { exitProgram(); });
    connect(Command14, &QPushButton::clicked, this, [this] { toggleAboutPanel(); });

    // options page, tools, work folder, patterns, parameter file
    connectPageHandlers();

    // save and hand-over of the point list
    connectSaveHandlers();

    // online-map panel (src/maps)
    connectMapHandlers();

    // parameter-analysis panel (src/maps)
    connectAnalysisHandlers();
}

// For the widgets this filter watches, a mouse press acts as a click, and returning true consumes
// the press. Every other event, and a press on any other widget, goes on to QWidget.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The position of the label in Label15 is the zone number passed on, so Label15[3] selects
        // zone 3.
        for (size_t i = 0; i < Label15.size(); ++i) {
            if (watched == Label15[i]) {
                selectZoneOnMap(static_cast<int>(i));
                return true;
            }
        }
        if (watched == Label13) {
            closeTextPanel();
            return true;
        }
        // A press on the frame, the image or any of the four Label23 labels closes the about
        // panel.
        if (watched == Frame19 || watched == Image3 || watched == Label23[0] || watched == Label23[1] ||
            watched == Label23[2] || watched == Label23[3]) {
            closeAboutPanel();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the layout works from the new size.
    QWidget::resizeEvent(event);
    layoutMainWindow();
}

void frmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Laying out on show as well covers the first display, which may arrive before any resize.
    layoutMainWindow();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // exiting_ marks an exit the program has already decided on, so the close goes through without
    // asking again.
    if (exiting_) {
        event->accept();
        return;
    }
    bool cancel = false;
    // 0 marks a close that came from the window system and 1 a close that code asked for. The
    // handler may set cancel to keep the window open.
    queryCloseMainWindow(cancel, event->spontaneous() ? 0 : 1);
    if (cancel)
        event->ignore();
    else
        event->accept();
}
