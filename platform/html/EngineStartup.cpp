#include "platform/html/EngineStartup.h"

#include <QLoggingCategory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/html/ShaderCache.h"

namespace platform {

namespace {

// The engine's switches without those that turn its sandbox off or open its graphics
// interface to pages.
std::string withoutUnsafeSwitches(const std::string& switches) {
  std::istringstream words(switches);
  std::string kept;
  for (std::string word; words >> word;) {
    if (word == "--no-sandbox" || word == "--disable-seccomp-filter-sandbox" || word == "--disable-setuid-sandbox" ||
        word == "--single-process" || word == "--no-zygote" || word == "--enable-unsafe-webgpu")
      continue;
    kept += (kept.empty() ? "" : " ") + word;
  }
  return kept;
}

void appendSwitches(const std::string& added) {
  const char* switches = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string all = switches ? switches : "";
  all += (all.empty() ? "" : " ") + added;
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", all.c_str(), 1);
}

// The engine cannot sandbox its pages' renderers for root, and refuses to start with the
// sandbox then; the shell goes on without it (see tellRootOfTheSandbox).
void keepSandbox() {
  if (const char* switches = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", withoutUnsafeSwitches(switches).c_str(), 1);
  if (geteuid() == 0)
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  else
    unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
}

// The engine runs its pages' scripts without a compiler to machine code, the part of a page
// engine most of whose known attacks go through; this takes WebAssembly away too, and no
// course script comes near needing the speed. WebGPU stays off. Appended last, so that no
// switch given before turns them back on.
void keepEngineSmall() { appendSwitches("--js-flags=\"--jitless --no-expose-wasm\" --disable-blink-features=WebGPU"); }

// The engine makes the connections of real-time communication (to peers and relay servers)
// itself, past the request filter, so a page could send data through them, or in the names of
// the servers it asks to have looked up. UDP is kept from them, every TCP connection of the
// engine goes through a proxy that does not exist, the machine's own addresses included (which
// a proxy otherwise never serves), and the engine looks up no name at all. The course scheme
// needs no network. Appended last, so that these switches win over the same ones given before.
void keepEngineOffTheNetwork() {
  appendSwitches(
      "--force-webrtc-ip-handling-policy=disable_non_proxied_udp --proxy-server=http://proxy.invalid:9 "
      "--proxy-bypass-list=<-loopback> --host-resolver-rules=\"MAP * ~NOTFOUND\"");
}

}  // namespace

std::string engineVersionText() {
  return std::string("Движок страниц: Qt WebEngine ") + qWebEngineVersion() + " (Chromium " +
         qWebEngineChromiumVersion() + ")";
}

namespace {

// What a course page and a movie player's page may do: read their own scheme and nothing on
// the machine or the network. The settings belong to the profile, out of the pages' reach.
void keepPagesToThemselves(QWebEngineSettings& settings) {
  settings.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings.setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  settings.setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  settings.setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings.setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  // No part of the engine that speaks to the graphics driver: course pages draw in 2D, in software.
  settings.setAttribute(QWebEngineSettings::WebGLEnabled, false);
  settings.setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, false);
  settings.setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  settings.setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  settings.setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  settings.setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
  // Sound and clips of a course page start without a click, as they did on the disc; no
  // other page is ever shown.
  settings.setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

void restrictPages(QWebEngineSettings& settings) {
  keepPagesToThemselves(settings);
  // A page's script opens its windows without a click, as disc pages did at load (a splash,
  // two glossaries at once): popups are few at once, and a page the student forbids its
  // windows opens none.
  settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
  // Addresses of other programs (mailto:, ssh:) reach the link policy only from a click.
  settings.setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
}


}  // namespace

void setPageRules(QWebEngineProfile& profile) {
  profile.settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
  restrictPages(*profile.settings());
  profile.setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile.setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
}

void setMovieRules(QWebEngineProfile& profile) {
  QWebEngineSettings& settings = *profile.settings();
  keepPagesToThemselves(settings);
  settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings.setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings.setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
  settings.setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
  profile.setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile.setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
}

void tellRootOfTheSandbox() {
  if (geteuid() != 0) return;
  std::fputs("ulix: курс запущен от имени root, и страницы уроков показываются без песочницы движка; "
             "запускайте курс от имени обычного пользователя.\n",
             stderr);
}

void prepareEngineStartup() {
  keepSandbox();
  keepEngineOffTheNetwork();
  keepEngineSmall();
  keepShaderCacheWhereItFits();
  // The engine's report of its graphics set-up is for its own developers; rules given in
  // QT_LOGGING_RULES still come first.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

// A movie player's engine takes none of the shell's switches, which its environment carries:
// the player it runs is WebAssembly, which the compiler to machine code and WebAssembly itself
// must be there for. The rest holds as for the shell.
void prepareMovieEngineStartup() {
  unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  keepSandbox();
  keepEngineOffTheNetwork();
  appendSwitches("--disable-blink-features=WebGPU");
  keepShaderCacheWhereItFits();
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

}  // namespace platform
