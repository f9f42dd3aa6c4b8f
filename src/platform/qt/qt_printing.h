// Printing on Qt: the printer (QPrinter and a QPainter, millimetres from the top left corner of the
// printable area), the print-setup dialog (QPrintDialog without page range and copies) and the font
// dialog of the print settings.
//
// The font dialog offers only the faces a fixed-width report can be printed in: faces with Japanese
// glyphs whose half-width glyphs all share one width and whose full-width glyphs are exactly twice that
// width. Qt's own monospaced filter cannot serve: fontconfig marks such faces (IPAGothic, IPAMincho) as
// "dual" width and QFontDialog::MonospacedFonts leaves them out.
#pragma once

#include "platform/platform.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>

namespace platform::qt {

class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void setOrientation(int orientation) override;
    int orientation() override;
    void setPaper(Paper paper) override;
    bool begin() override;
    void setFont(const std::string& face, double points, bool bold) override;
    void setStretch(int percent) override;
    void drawText(double x, double top, const std::string& text) override;
    void drawLine(double x1, double y1, double x2, double y2, int widthDots) override;
    bool newPage() override;
    bool end() override;
    void abort() override;
    SizeMm printableSize() override;
    double fontHeight() override;
    double fontSize() override;
    double textWidth(const std::string& text) override;

    QPrinter& device() { return printer_; }

private:
    double dots(double mm) const;
    double mm(double dots) const;

    QPrinter printer_{QPrinter::HighResolution};
    QPainter painter_;
    QFont font_;
};

// The print-setup dialog on `printer`; with `pdfPath` set the dialog is not shown and the document
// goes to that PDF file (the tests' print).
bool runPrintSetup(QtPrinter& printer, CommonDialog& dialog, const QString& pdfPath);
bool runPrintFontDialog(CommonDialog& dialog);

// Whether a face has Japanese glyphs, one width for every half-width glyph and exactly twice that
// width for the full-width ones.
bool isJapaneseFixedPitch(const QString& family);
// The faces the font dialog offers, in the font database's order.
QStringList japaneseFixedPitchFamilies();

}  // namespace platform::qt
