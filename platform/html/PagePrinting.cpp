#include "platform/html/PagePrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/window/Announcement.h"
#include "skin/Form.h"

namespace platform {

namespace {

// Qt's own print and file dialogs speak Russian while they are shown, where the desktop has
// Qt's translations; the skin's windows and message boxes keep their own texts.
class RussianDialogTexts {
 public:
  RussianDialogTexts() {
    if (translator_.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      installed_ = QCoreApplication::installTranslator(&translator_);
  }
  ~RussianDialogTexts() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
  }
  RussianDialogTexts(const RussianDialogTexts&) = delete;
  RussianDialogTexts& operator=(const RussianDialogTexts&) = delete;

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace

PagePrinting::PagePrinting(QWebEngineView& view, skin::Control& pageControl, skin::Control* statusLine)
    : QObject(&view), view_(view), pageControl_(pageControl), statusLine_(statusLine) {
  connect(&view_, &QWebEngineView::printFinished, this, [this](bool success) {
    printer_.reset();
    if (!success) pageControl_.form().reportError("Страницу не удалось напечатать");
    else tell(QStringLiteral("Страница отправлена на печать"));
  });
  connect(view_.page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString& path, bool success) {
    if (!success) pageControl_.form().reportError("Не удалось записать файл " + path.toStdString());
    else tell(QStringLiteral("Страница сохранена: ") + QDir::toNativeSeparators(path));
  });
}

PagePrinting::~PagePrinting() = default;

// In the status line, and to a screen reader, whose focus is elsewhere.
void PagePrinting::tell(const QString& text) {
  if (statusLine_) statusLine_->setCaption(text.toStdString());
  announce(*view_.window(), text);
}

// One printing at a time: the engine prints into the printer after the dialog has closed.
// Printed into a file, the page is written as the engine writes a PDF, with its text and
// drawings as they are (the printer's own path would make each sheet one picture, without
// text to search); a printer gets the engine's printing.
void PagePrinting::print() {
  if (printer_) return;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const RussianDialogTexts russian;
  QPrintDialog dialog(printer.get(), view_.window());
  dialog.setWindowTitle(QStringLiteral("Печать страницы"));
  if (dialog.exec() != QDialog::Accepted) return;
  if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
    view_.page()->printToPdf(printer->outputFileName(), printer->pageLayout(), printer->pageRanges());
    return;
  }
  printer_ = std::move(printer);
  view_.print(printer_.get());
}

// The file is named by the page's title ("005 Гибридизация"); a page of the self-test, titled
// "test" by itself, shows its heading as its title («Вопрос 3 из 28: …»).
void PagePrinting::saveAsPdf() { askForPdfFile(view_.title()); }

// The dialog adds ".pdf" itself, so that it asks before replacing the very file written.
void PagePrinting::askForPdfFile(const QString& name) {
  const RussianDialogTexts russian;
  QFileDialog dialog(view_.window(), QStringLiteral("Сохранить страницу в PDF"), pdfPathFor(name),
                     QStringLiteral("Документ PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  view_.page()->printToPdf(dialog.selectedFiles().front());
}

// In the student's home folder; a name of at most 100 characters, without a folder's slash.
QString PagePrinting::pdfPathFor(QString name) {
  name = name.simplified().left(100).trimmed();
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  if (name.isEmpty()) name = QStringLiteral("страница");
  return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

}  // namespace platform
