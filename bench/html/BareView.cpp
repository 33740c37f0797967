// A bare single-view WebEngine program, the yardstick for the shell's start: it shows one
// page and prints how long after its start the page had finished loading, then ends; with
// --stay it stays open, as the shell does, so that its memory and idle cost can be read.
// --script FILE runs that script in every frame at its document's creation, as the shell
// runs its page scripts, so that their cost can be told. --shell-setup starts the engine as
// the shell does (its switches and sandbox rule, Qt Quick's software backend, the screen
// reader's bridge, the course scheme) and shows the page with a profile of the shell's rules,
// its style sheet and pictures read from their files as the shell reads them from the course:
// the fair yardstick of what the shell adds to the engine. It also prints the page's own load
// time (page_ms), and what the scripts leave in window.__benchScriptsMs (scripts_ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/html/CourseBrowser.h"
#include "platform/html/EngineStartup.h"

int main(int argc, char* argv[]) {
  QElapsedTimer clock;
  clock.start();
  bool stay = false;
  bool shellSetup = false;
  QStringList scriptFiles;
  int next = 1;
  for (; next < argc - 1; ++next) {
    const std::string option = argv[next];
    if (option == "--stay") stay = true;
    else if (option == "--shell-setup") shellSetup = true;
    else if (option == "--script" && next + 2 < argc) scriptFiles << QString::fromLocal8Bit(argv[++next]);
    else break;
  }
  if (next != argc - 1) {
    std::fprintf(stderr, "usage: bare_view [--stay] [--shell-setup] [--script FILE]... PAGE\n");
    return 2;
  }
  const char* page = argv[argc - 1];
  if (shellSetup) platform::CourseBrowser::prepare();
  else if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QWebEngineProfile shellProfile;  // outlives the view and its page
  QWebEngineView view;
  if (shellSetup) {
    platform::setPageRules(shellProfile);
    // The shell reads its course through its own scheme; the bare view reads the same files
    // from file: addresses, which the shell's rules keep from one another: without this the
    // page would be shown without its style sheet and its pictures, less work than the shell's.
    shellProfile.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    view.setPage(new QWebEnginePage(&shellProfile, &view));  // owned by the view
  }
  view.resize(481, 401);
  for (const QString& scriptFile : scriptFiles) {
    QFile source(scriptFile);
    if (!source.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "bare_view: cannot read %s\n", qPrintable(scriptFile));
      return 2;
    }
    QWebEngineScript script;
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QString::fromUtf8(source.readAll()));
    view.page()->scripts().insert(script);
  }
  // Besides the time from the program's start, the page's own time from its navigation to
  // the end of its load event, which the start of the processes does not blur. The load is
  // told at once, as a bench watching the screen beside it takes it for the page's end.
  bool first = true;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool) {
    if (!first) return;
    first = false;
    std::printf("loaded_ms %lld\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    view.page()->runJavaScript(
        "(() => { const t = performance.getEntriesByType('navigation')[0];"
        " return [t.loadEventEnd || t.loadEventStart, window.__benchScriptsMs]; })()",
        [&](const QVariant& times) {
          const QVariantList values = times.toList();
          std::printf("page_ms %.1f\n", values.value(0).toDouble());
          if (values.value(1).isValid()) std::printf("scripts_ms %.2f\n", values.value(1).toDouble());
          std::fflush(stdout);
          if (!stay) QTimer::singleShot(0, &application, &QApplication::quit);
        });
  });
  view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(page)));
  view.show();
  return application.exec();
}
