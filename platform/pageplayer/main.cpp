// The player of a course page's clip or sound, started by the shell for each one: decoding a
// clip a page names happens here, so that a damaged or hostile clip can end only this process.
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>

#include "platform/pageplayer/PagePlayer.h"

int main() {
  // It ends with the shell; its commands come through standard input, which then closes too.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    platform::page_player::PagePlayer player(0, 1);
    return player.run();
  } catch (const std::exception& error) {
    std::printf("failed %s\n", error.what());
    return 1;
  }
}
