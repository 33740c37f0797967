// A bare single-view WebEngine program, the yardstick for the shell's start: it shows one
// page and prints how long after its start the page had finished loading, then ends.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  if (argc < 2) {
    std::fprintf(stderr, "usage: bare_view PAGE\n");
    return 2;
  }
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QWebEngineView view;
  view.resize(481, 401);
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) {
    std::printf("loaded_ms %lld\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    QTimer::singleShot(0, &application, &QApplication::quit);
  });
  view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  view.show();
  return application.exec();
}
