// Opens a clip with the media device the programs use and tells whether it opened:
// exit status 0, or 1 with the device's error text. The content checker runs it on every
// clip a lesson names.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/media/MediaPlayer.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: clip_probe CLIP\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  try {
    platform::MediaPlayer player;
    player.setFileName(argv[1]);
    player.Open();
    player.Close();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
