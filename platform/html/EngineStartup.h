#pragma once

#include <string>

class QWebEngineProfile;

namespace platform {

// How the page engine is started, set in the environment before the QApplication is made.
// Its sandbox runs whenever the effective user is not root, whatever the environment asks;
// root, which the sandbox refuses, runs without it. Scripts run without the
// engine's compiler to machine code, WebGPU is off, and the engine's own connections get no
// network, whatever switches come before. The software renderer keeps its shader cache only
// where the cache's file system has room (see ShaderCache.h).
void prepareEngineStartup();

// How the engine of a course page's movie player is started (the player of Flash movies, a
// process of its own): as the shell's, but with the compiler to machine code and WebAssembly,
// which its player is written in, whatever the shell's switches in its environment say.
void prepareMovieEngineStartup();

// The rules of the profile every course page is shown with: pages written for the
// old browser's Windows-1251, nothing beyond the course (files, the network, windows of their
// own, plugins, the graphics driver), a cache and cookies in memory only.
void setPageRules(QWebEngineProfile& profile);

// The rules of a movie player's profile: those of course pages, but no window, error page or
// whole screen of its own, and no address of another program.
void setMovieRules(QWebEngineProfile& profile);

// Root is told, once and only when the shell has a display to start on, that its pages run
// without the engine's sandbox.
void tellRootOfTheSandbox();

// The page engine and the browser engine it is made of, for the student and the administrator:
// "Движок страниц: Qt WebEngine 6.4.2 (Chromium 102.0.5005.177)".
std::string engineVersionText();

}  // namespace platform
