#include "platform/html/PagePrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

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
    else if (statusLine_) statusLine_->setCaption("Страница отправлена на печать");
  });
  connect(view_.page(), &QWebEnginePage::pdfPrintingFinished, this, [this](const QString& path, bool success) {
    if (!success) pageControl_.form().reportError("Не удалось записать файл " + path.toStdString());
    else if (statusLine_) statusLine_->setCaption("Страница сохранена: " + QDir::toNativeSeparators(path).toStdString());
  });
}

PagePrinting::~PagePrinting() = default;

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

// The dialog adds ".pdf" itself, so that it asks before replacing the very file written.
void PagePrinting::saveAsPdf() {
  const RussianDialogTexts russian;
  QFileDialog dialog(view_.window(), QStringLiteral("Сохранить страницу в PDF"), suggestedPdfPath(),
                     QStringLiteral("Документ PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  view_.page()->printToPdf(dialog.selectedFiles().front());
}

// The page's title names it ("005 Гибридизация"), in the student's home folder.
QString PagePrinting::suggestedPdfPath() const {
  QString name = view_.title().simplified();
  name.replace(QLatin1Char('/'), QLatin1Char('-'));
  if (name.isEmpty()) name = QStringLiteral("страница");
  return QDir::home().filePath(name + QStringLiteral(".pdf"));
}

}  // namespace platform
