// Printing on Qt: the printer (a QPainter on a paged device, millimetres from the top left corner of the
// printable area), the print-setup dialog (QPrintDialog without page range and copies) and the font
// dialog of the print settings.
//
// The print setup's choice lives in one QPrinter for the program's life, so that it stays for the next
// print; it is never printed on. That QPrinter is made only when the print-setup dialog opens (or a
// measure is taken before any document): making it asks the print system for its default printer on
// libcups's shared connection, which waits a minute for each answer, so it must come after the program's
// own bounded question (printSystemSilent); a print that fails before then makes none. A PDF file chosen
// without the dialog (the tests' print) needs no print system and never makes it. Each document gets a
// device of its own: a fresh QPrinter for a printer of the system, a fresh QPdfWriter for a PDF file.
// A PDF document is built in memory and replaces its file only when it is complete
// (rt::ReplacingFileWriter): a full disk, a missing folder or a file the user may not write makes the
// print fail and leaves the file as it was. Nothing of a failed document reaches the next one (Qt's PDF
// engine, once a write has failed, silently writes nothing more).
// A document for a printer of the system asks the print system itself (libcups): the chosen printer must
// be there and take jobs when the document begins, and the job must be taken when it ends, else the print
// fails. Qt would put the default printer in place of one that has gone, and drops the system's refusal.
// These questions of the program's own go over a connection of their own and wait a few seconds at most:
// a print system that does not answer in time fails the print, before the print dialog opens if it does
// not answer then. Qt's own requests once the dialog is open (the printer list, the printer's details when
// the dialog is confirmed, the job it hands over when the document ends) wait as long as libcups lets them.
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

#include <memory>

namespace platform::qt {

class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void setOrientation(int orientation) override;
    int orientation() override;
    void setPaper(Paper paper) override;
    std::string fileTarget() override;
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

    // The print setup's choice (the dialog works on it), made at the first call; documents are printed on
    // devices made from it.
    QPrinter& device();
    // The documents go to this PDF file, without the dialog and without asking the print system.
    void printIntoPdf(const QString& path);

private:
    struct Document;
    int resolution() const;
    double dots(double mm) const;
    double mm(double dots) const;
    // The device the measures are taken on: the document's while one is open, else the choice.
    QPagedPaintDevice& measured();
    // Ends and drops the open document, if any, without handing it on.
    void discard();

    std::unique_ptr<QPrinter> choice_;
    // What stands for the choice while it is not made.
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QString pdfFile_;
    QPainter painter_;
    std::unique_ptr<Document> document_;
    QFont font_;
};

// Before the print-setup dialog, which asks the print system on libcups's shared connection with no
// bound the program can set (a stopped scheduler held the window for many minutes): whether the print
// system is there but does not answer in time, so that the dialog is not opened. One reached over TCP
// that does not take the connection in time (its queue of connections full, a server switched off or
// behind a firewall that drops the packets) is silent too, and every print ends without the dialog, a
// PDF file's as well. Where nothing listens, and at a local socket whose queue of connections is full,
// there is no print system at all, and the dialog opens at once with the PDF file. The look-up of a named
// server's address and the handshake of an encrypted connection are libcups's, without this bound.
bool printSystemSilent();

// Before the print-setup dialog: a choice naming a printer the system no longer has gives way to the
// system's default printer, which the dialog then offers (it would offer the first printer of its list).
// A choice the system still has, a PDF file, or a print system that does not answer keeps the choice.
void offerPresentPrinter(QPrinter& choice);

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
