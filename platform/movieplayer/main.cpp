// The player of a course page's Flash movie, started by the shell for each one. The movie runs
// in the Ruffle player, which is WebAssembly: the shell's pages run without it, so the movie
// plays here, in a page engine of this process's own that reaches nothing but the movie and
// the player's files, and a movie that brings the player down ends only this process.
#include <sys/prctl.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/html/EngineStartup.h"
#include "platform/movieplayer/MoviePlayer.h"
#include "platform/movieplayer/MovieScheme.h"
#include "platform/pageplayer/PagePlayerProtocol.h"

namespace {

// Movies of the course discs' time are small; a larger file is not read whole into memory.
constexpr qsizetype largestMovie = 64 << 20;

// The movie's bytes from the descriptor the shell opened; empty when it is not one to play.
QByteArray readMovie() {
  QByteArray movie;
  char bytes[65536];
  for (;;) {
    const ssize_t got = read(platform::page_player::clipDescriptor, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (movie.size() + got > largestMovie) return {};
    movie.append(bytes, got);
  }
  close(platform::page_player::clipDescriptor);
  return movie;
}

// A movie begins with its signature: uncompressed, compressed with zlib, or with LZMA.
bool isMovie(const QByteArray& bytes) {
  return bytes.size() > 8 && (bytes.startsWith("FWS") || bytes.startsWith("CWS") || bytes.startsWith("ZWS"));
}

}  // namespace

int main(int argc, char** argv) {
  // It ends with the shell; its commands come through standard input, which then closes too.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::signal(SIGPIPE, SIG_IGN);
  const QByteArray movie = readMovie();
  if (movie.isEmpty()) {
    std::printf("failed ролик пуст или слишком велик\n");
    return 1;
  }
  if (!isMovie(movie)) {
    std::printf("failed файл не является Flash-роликом\n");
    return 1;
  }
  platform::prepareMovieEngineStartup();
  platform::movie_player::MovieScheme::registerScheme();
  QApplication application(argc, argv);
  const QString ruffleFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/ruffle");
  if (!QFileInfo(ruffleFolder + QStringLiteral("/ruffle.js")).isFile()) {
    std::printf("failed проигрыватель Flash не установлен\n");
    return 1;
  }
  platform::movie_player::MoviePlayer player(STDIN_FILENO, STDOUT_FILENO, movie, ruffleFolder);
  return application.exec();
}
