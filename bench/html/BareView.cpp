// A bare single-view WebEngine program, the yardstick for the shell's start: it shows one
// page and prints how long after its start the page had finished loading, then ends; with
// --stay it stays open, as the shell does, so that its memory and idle cost can be read.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  const bool stay = argc > 2 && std::string(argv[1]) == "--stay";
  if (argc < 2 || (argc > 2 && !stay)) {
    std::fprintf(stderr, "usage: bare_view [--stay] PAGE\n");
    return 2;
  }
  const char* page = argv[argc - 1];
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QWebEngineView view;
  view.resize(481, 401);
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) {
    std::printf("loaded_ms %lld\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    if (!stay) QTimer::singleShot(0, &application, &QApplication::quit);
  });
  view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(page)));
  view.show();
  return application.exec();
}
