#include "platform/qt/qt_printing.h"

#include "platform/qt/qt_platform.h"

#include "runtime/errors.h"
#include "runtime/textfile.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cups/cups.h>

#include <cerrno>
#include <cmath>

namespace platform::qt {

namespace {
constexpr double mmPerInch = 25.4;
// The resolution of a PDF file printed without the print-setup dialog: a high-resolution printer's.
constexpr int pdfResolution = 1200;
// The options the system's print dialog keeps for CUPS (pages per sheet, the printer's own choices),
// under the key Qt's CUPS support gives them.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The program's own requests to the print system go over a connection of their own that gives up after
// answerSeconds, taking the connection and each answer alike: on libcups's shared connection each answer
// may take a minute, and one print asks several times, so a print system that takes the connection but
// answers nothing (a stopped scheduler) held the window for minutes. No answer in time reads as a print
// system that takes no job.
constexpr int answerSeconds = 5;

// Never const: libcups writes the verdict through the pointer the object hands it; the accessors are not
// const, so that a const object cannot be used.
class PrintSystemConnection {
public:
    // The print system this process is pointed at (CUPS_SERVER, the client configuration, cupsSetServer):
    // a host or the path of a local socket. Made without connecting (a wait of 0), so that a failed
    // connection still tells why.
    PrintSystemConnection()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr))
    {
        if (!http_) return;  // a host name that names no address
        if (httpReconnect2(http_, answerSeconds * 1000, nullptr) != 0) {
            notTaken_ = httpError(http_) == ETIMEDOUT;
            httpClose(http_);
            http_ = nullptr;
            return;
        }
        httpSetTimeout(http_, answerSeconds, giveUp, &gaveUp_);
    }
    ~PrintSystemConnection()
    {
        if (http_) httpClose(http_);
    }
    PrintSystemConnection(const PrintSystemConnection&) = delete;
    PrintSystemConnection& operator=(const PrintSystemConnection&) = delete;

    // Null when the print system could not be reached; never to be passed on as null, which would be
    // libcups's shared connection.
    http_t* http() { return http_; }
    // Whether a request on the connection waited the whole time for its answer, in vain.
    bool gaveUp() { return gaveUp_; }
    // Whether the print system is there but did not take the connection in time (its queue of
    // connections full); a refusal or a missing socket is no print system at all.
    bool notTaken() { return notTaken_; }

private:
    static int giveUp(http_t*, void* gaveUp)
    {
        *static_cast<bool*>(gaveUp) = true;
        return 0;
    }
    http_t* http_;
    bool gaveUp_ = false;
    bool notTaken_ = false;
};

// A printer of the system as the print system knows it: Qt names it "queue" or "queue/instance"; an
// instance is a set of options of this user's for the queue, which takes the jobs.
struct SystemQueue {
    QByteArray queue;

    explicit SystemQueue(const QString& printerName)
    {
        const QByteArray name = printerName.toLocal8Bit();
        const qsizetype slash = name.indexOf('/');
        queue = slash < 0 ? name : name.left(slash);
    }

    enum class State { Accepting, Refusing, Missing, NoAnswer };

    // Whether the print system has the printer and takes jobs for it now. A queue that is stopped still
    // takes jobs (it holds them until it is started again).
    State state() const
    {
        if (queue.isEmpty()) return State::Missing;
        PrintSystemConnection connection;
        if (!connection.http()) return State::NoAnswer;
        // asked directly: cupsGetNamedDest looks for the default printer on libcups's shared connection,
        // whatever connection it is given
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         queue.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        static const char* const wanted[] = {"printer-is-accepting-jobs"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
        ipp_t* response = cupsDoRequest(connection.http(), request, "/");  // takes the request
        const ipp_status_t status = cupsLastError();
        State answer = State::NoAnswer;
        if (status == IPP_STATUS_ERROR_NOT_FOUND) {
            answer = State::Missing;
        } else if (response && status <= IPP_STATUS_OK_CONFLICTING) {
            // a printer the print system has but does not describe is left to the job's answer
            ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
            answer = !accepting || ippGetBoolean(accepting, 0) ? State::Accepting : State::Refusing;
        }
        ippDelete(response);
        return answer;
    }

    // This user's jobs on the queue, finished ones included (the print system keeps them for a while):
    // the newest job's id and its state; id 0 when there is none, -1 when the print system did not answer.
    std::pair<int, ipp_jstate_t> newestJob() const
    {
        PrintSystemConnection connection;
        if (!connection.http()) return {-1, IPP_JSTATE_PENDING};
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(connection.http(), &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
        if (count < 0 || cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
            cupsFreeJobs(count > 0 ? count : 0, jobs);
            return {-1, IPP_JSTATE_PENDING};
        }
        std::pair<int, ipp_jstate_t> newest{0, IPP_JSTATE_PENDING};
        for (int i = 0; i < count; ++i)
            if (jobs[i].id > newest.first) newest = {jobs[i].id, jobs[i].state};
        cupsFreeJobs(count, jobs);
        return newest;
    }
};

// A fresh printer of the system with everything the print setup chose on `choice`; null when the chosen
// printer is no longer there (Qt would put the default printer in its place).
std::unique_ptr<QPrinter> sheetPrinter(QPrinter& choice)
{
    const QPrinterInfo chosen = QPrinterInfo::printerInfo(choice.printerName());
    if (chosen.isNull()) return nullptr;
    auto sheet = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
    if (sheet->printerName() != choice.printerName()) return nullptr;
    sheet->setResolution(choice.resolution());
    sheet->setPageLayout(choice.pageLayout());
    sheet->setFullPage(choice.fullPage());
    sheet->setColorMode(choice.colorMode());
    sheet->setDuplex(choice.duplex());
    sheet->setPageOrder(choice.pageOrder());
    sheet->setPaperSource(choice.paperSource());
    sheet->setDocName(choice.docName());
    sheet->setCreator(choice.creator());
    sheet->setCopyCount(1);
    sheet->setPrintRange(QPrinter::AllPages);
    if (choice.printEngine() && sheet->printEngine())
        sheet->printEngine()->setProperty(cupsOptionsKey, choice.printEngine()->property(cupsOptionsKey));
    return sheet;
}
}  // namespace

// One document: its own device, and for a PDF file the bytes and the file they replace.
struct QtPrinter::Document {
    std::unique_ptr<QPrinter> sheet;
    int jobsBefore = 0;  // the newest job of this user on the sheet's queue when the document began
    QByteArray bytes;
    QBuffer buffer{&bytes};
    std::unique_ptr<QPdfWriter> pdf;  // declared after the buffer it writes to, so it goes first
    rt::ReplacingFileWriter file;

    QPagedPaintDevice& device() { return pdf ? static_cast<QPagedPaintDevice&>(*pdf) : *sheet; }
};

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter() { discard(); }

QPrinter& QtPrinter::device()
{
    if (!choice_) {
        choice_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        choice_->setPageSize(QPageSize(QPageSize::A4));
        choice_->setPageOrientation(orientation_);
        if (!pdfFile_.isEmpty()) printIntoPdf(pdfFile_);
    }
    return *choice_;
}

void QtPrinter::printIntoPdf(const QString& path)
{
    pdfFile_ = path;
    if (!choice_) return;
    choice_->setOutputFormat(QPrinter::PdfFormat);
    choice_->setOutputFileName(path);
}

int QtPrinter::resolution() const { return choice_ ? choice_->resolution() : pdfResolution; }
double QtPrinter::dots(double mm) const { return mm * resolution() / mmPerInch; }
double QtPrinter::mm(double dots) const { return dots * mmPerInch / resolution(); }

QPagedPaintDevice& QtPrinter::measured() { return document_ ? document_->device() : device(); }

void QtPrinter::discard()
{
    if (painter_.isActive()) painter_.end();
    document_.reset();
}

void QtPrinter::setOrientation(int orientation)
{
    orientation_ = orientation == cdlLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (choice_) choice_->setPageOrientation(orientation_);
}

int QtPrinter::orientation()
{
    const QPageLayout::Orientation chosen = choice_ ? choice_->pageLayout().orientation() : orientation_;
    return chosen == QPageLayout::Landscape ? cdlLandscape : cdlPortrait;
}

// a choice not made yet will be made on A4
void QtPrinter::setPaper(Paper)
{
    if (choice_) choice_->setPageSize(QPageSize(QPageSize::A4));
}

std::string QtPrinter::fileTarget()
{
    if (!choice_) return fromQ(pdfFile_);
    return choice_->outputFormat() == QPrinter::PdfFormat ? fromQ(choice_->outputFileName()) : std::string();
}

bool QtPrinter::begin()
{
    discard();  // a document an earlier print left open is not handed on
    auto document = std::make_unique<Document>();
    // a PDF file chosen without the dialog makes no choice (which would ask the print system)
    QPrinter* choice = choice_ || pdfFile_.isEmpty() ? &device() : nullptr;
    if (!choice || choice->outputFormat() == QPrinter::PdfFormat) {
        const QString path = choice ? choice->outputFileName() : pdfFile_;
        if (path.isEmpty()) return false;
        try {
            // at once, so that a missing folder or a protected file fails before a page is drawn
            document->file.open(fromQ(path));
        } catch (const rt::RuntimeError&) {
            return false;
        }
        document->buffer.open(QIODevice::WriteOnly);
        document->pdf = std::make_unique<QPdfWriter>(&document->buffer);
        document->pdf->setResolution(resolution());
        if (choice) {
            document->pdf->setPageLayout(choice->pageLayout());
            document->pdf->setCreator(choice->creator());
            document->pdf->setTitle(choice->docName());
        } else {
            // the layout a choice made for a PDF file would have: the PDF writer's own margins
            document->pdf->setPageSize(QPageSize(QPageSize::A4));
            document->pdf->setPageOrientation(orientation_);
        }
    } else {
        // Qt neither asks whether the print system takes the job nor tells whether it took it: ask before.
        const SystemQueue queue(choice->printerName());
        if (queue.state() != SystemQueue::State::Accepting) return false;
        document->sheet = sheetPrinter(*choice);
        if (!document->sheet) return false;
        document->jobsBefore = queue.newestJob().first;
    }
    if (!painter_.begin(&document->device())) return false;
    document_ = std::move(document);
    painter_.setFont(font_);
    return true;
}

void QtPrinter::setFont(const std::string& face, double points, bool bold)
{
    const int stretch = font_.stretch();
    font_ = QFont(toQ(face));
    if (points > 0) font_.setPointSizeF(points);
    font_.setBold(bold);
    font_.setStretch(stretch);
    if (painter_.isActive()) painter_.setFont(font_);
}

void QtPrinter::setStretch(int percent)
{
    font_.setStretch(percent);
    if (painter_.isActive()) painter_.setFont(font_);
}

void QtPrinter::drawText(double x, double top, const std::string& text)
{
    if (!painter_.isActive()) return;
    // Qt places text on its baseline
    const QFontMetricsF metrics(font_, &measured());
    painter_.drawText(QPointF(dots(x), dots(top) + metrics.ascent()), toQ(text));
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2, int widthDots)
{
    if (!painter_.isActive()) return;
    painter_.setPen(QPen(Qt::black, widthDots, Qt::SolidLine));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawLine(QPointF(dots(x1), dots(y1)), QPointF(dots(x2), dots(y2)));
}

bool QtPrinter::newPage() { return document_ && painter_.isActive() && document_->device().newPage(); }

bool QtPrinter::end()
{
    if (!document_ || !painter_.isActive()) {
        discard();
        return false;
    }
    bool done = painter_.end();
    if (document_->pdf) {
        try {
            if (done) {
                document_->file.writeRaw(std::string_view(document_->bytes.constData(),
                                                          static_cast<size_t>(document_->bytes.size())));
                document_->file.commit();
            }
        } catch (const rt::RuntimeError&) {
            done = false;
        }
    } else {
        // Qt has just handed the document to the print system and dropped its answer, which libcups keeps
        // for this thread until the next request.
        const bool answeredOk = cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
        done = done && document_->sheet->printerState() != QPrinter::Error && answeredOk;
        if (done) {
            // the job it made, if the print system lists it: one it threw out at once was not printed
            const auto [job, state] = SystemQueue(document_->sheet->printerName()).newestJob();
            if (job > document_->jobsBefore && document_->jobsBefore >= 0)
                done = state != IPP_JSTATE_ABORTED && state != IPP_JSTATE_CANCELED;
        }
    }
    discard();
    return done;
}

void QtPrinter::abort()
{
    if (document_ && document_->sheet) document_->sheet->abort();
    discard();  // a PDF file stays as it was
}

SizeMm QtPrinter::printableSize()
{
    const QRectF area = measured().pageLayout().paintRect(QPageLayout::Millimeter);
    return {area.width(), area.height()};
}

double QtPrinter::fontHeight() { return mm(QFontMetricsF(font_, &measured()).height()); }

double QtPrinter::fontSize() { return font_.pointSizeF() * mmPerInch / 72; }

double QtPrinter::textWidth(const std::string& text)
{
    return mm(QFontMetricsF(font_, &measured()).horizontalAdvance(toQ(text)));
}

bool printSystemSilent()
{
    PrintSystemConnection connection;
    if (!connection.http()) return connection.notTaken();
    // the question Qt's dialog asks first; any answer, a refusal or "no default printer" included, will do
    ippDelete(cupsDoRequest(connection.http(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return connection.gaveUp();
}

void offerPresentPrinter(QPrinter& choice)
{
    if (choice.outputFormat() != QPrinter::NativeFormat || choice.printerName().isEmpty()) return;
    if (SystemQueue(choice.printerName()).state() != SystemQueue::State::Missing) return;
    const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
    if (!fallback.isNull()) choice.setPrinterName(fallback.printerName());
}

bool runPrintSetup(QtPrinter& printer, CommonDialog& dialog, const QString& pdfPath)
{
    printer.setOrientation(dialog.orientation);
    if (!pdfPath.isEmpty()) {
        printer.printIntoPdf(pdfPath);
        return true;
    }
    QPrinter& device = printer.device();
    offerPresentPrinter(device);
    QPrintDialog box(&device, QApplication::activeWindow());
    if (!dialog.dialogTitle.empty()) box.setWindowTitle(toQ(dialog.dialogTitle));
    box.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // the whole list is printed once: no page range, no copies
    if (auto* range = box.findChild<QWidget*>("gbPrintRange")) range->hide();
    if (auto* copies = box.findChild<QWidget*>("copiesTab")) {
        for (auto* tabs : box.findChildren<QTabWidget*>()) {
            const int at = tabs->indexOf(copies);
            if (at >= 0) tabs->removeTab(at);
        }
    }
    if (box.exec() != QDialog::Accepted) return false;
    device.setCopyCount(1);
    device.setPrintRange(QPrinter::AllPages);
    dialog.orientation = printer.orientation();
    return true;
}

bool isJapaneseFixedPitch(const QString& family)
{
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return false;
    QFont font(family);
    font.setPixelSize(200);
    font.setStyleStrategy(QFont::NoFontMerging);  // a glyph the face lacks must not come from another
    if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) != 0) return false;
    const QFontMetricsF metrics(font);
    const double half = metrics.horizontalAdvance(QChar('0'));
    if (half <= 0) return false;
    auto same = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    for (char16_t c = 0x21; c <= 0x7e; ++c)
        if (!metrics.inFont(QChar(c)) || !same(metrics.horizontalAdvance(QChar(c)), half)) return false;
    for (char16_t c : {u'ｱ', u'ﾝ', u'ﾞ', u'｡'})
        if (!metrics.inFont(QChar(c)) || !same(metrics.horizontalAdvance(QChar(c)), half)) return false;
    for (char16_t c : {u'あ', u'ア', u'亜', u'Ａ', u'０', u'、', u'■'})
        if (!metrics.inFont(QChar(c)) || !same(metrics.horizontalAdvance(QChar(c)), 2 * half)) return false;
    return true;
}

QStringList japaneseFixedPitchFamilies()
{
    QStringList out;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
        if (!QFontDatabase::isPrivateFamily(family) && isJapaneseFixedPitch(family)) out << family;
    return out;
}

bool runPrintFontDialog(CommonDialog& dialog)
{
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(dialog.dialogTitle.empty() ? QStringLiteral("フォント") : toQ(dialog.dialogTitle));
    auto* families = new QListWidget(&box);
    families->addItems(japaneseFixedPitchFamilies());
    auto* size = new QDoubleSpinBox(&box);
    size->setDecimals(1);
    size->setSingleStep(1);
    if (dialog.min > 0 || dialog.max > 0) size->setRange(dialog.min, dialog.max);
    size->setValue(dialog.fontSize);
    auto* sample = new QLabel(QStringLiteral("Aa 0123 ｱｲｳ あア亜"), &box);
    sample->setMinimumHeight(40);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("フォント名(&F):"), families);
    form->addRow(QStringLiteral("サイズ(&S):"), size);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(form);
    layout->addWidget(sample);
    layout->addWidget(buttons);

    // start at the face asked for, or at the face standing in for it
    QString start = toQ(dialog.fontName);
    auto found = families->findItems(start, Qt::MatchFixedString);
    if (found.isEmpty()) found = families->findItems(QFontInfo(QFont(start)).family(), Qt::MatchFixedString);
    families->setCurrentRow(found.isEmpty() ? 0 : families->row(found.first()));
    auto showSample = [&] {
        if (!families->currentItem()) return;
        QFont f(families->currentItem()->text());
        f.setPointSizeF(size->value());
        sample->setFont(f);
    };
    QObject::connect(families, &QListWidget::currentRowChanged, &box, showSample);
    QObject::connect(size, &QDoubleSpinBox::valueChanged, &box, showSample);
    showSample();

    if (box.exec() != QDialog::Accepted || !families->currentItem()) return false;
    dialog.fontName = fromQ(families->currentItem()->text());
    dialog.fontSize = size->value();
    return true;
}

}  // namespace platform::qt
