#pragma once

#include <QObject>
#include <QWebEngineView>
#include <memory>

#include "skin/Control.h"

class QPrinter;

namespace platform {

// Printing the page: through the desktop's print dialog, or straight into a PDF file the
// student names, which needs no printer. Failures reach the window's general error report.
class PagePrinting : public QObject {
 public:
  // statusLine may be null.
  PagePrinting(QWebEngineView& view, skin::Control& pageControl, skin::Control* statusLine);
  ~PagePrinting() override;

  void print();
  void saveAsPdf();

 private:
  void askForPdfFile(const QString& name);
  void tell(const QString& text);
  static QString pdfPathFor(QString name);

  QWebEngineView& view_;
  skin::Control& pageControl_;
  skin::Control* statusLine_;
  std::unique_ptr<QPrinter> printer_;  // kept until the engine has finished printing
};

}  // namespace platform
