#pragma once

#include <sys/types.h>

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/pageplayer/PagePlayerProtocol.h"

class QSocketNotifier;

namespace platform {

// One running player of a page's clip or sound (modules/ulix-page-player): the shell opens
// the clip and hands the player its descriptor, sends it commands and hears its events on the
// user-interface thread. Whatever the clip does to the player, the
// shell only hears it end. Ending the process object ends the player.
class PagePlayerProcess : public QObject {
 public:
  // Throws std::runtime_error when the clip cannot be opened or the player cannot start.
  PagePlayerProcess(const QString& program, const QString& clipFile);
  ~PagePlayerProcess() override;

  void onEvent(std::function<void(const page_player::Message&)> handler) { onEvent_ = std::move(handler); }
  // The player has gone, of itself or by a fault.
  void onGone(std::function<void()> handler) { onGone_ = std::move(handler); }

  // A command the player does not take at once (it is busy) is dropped. Commands are short
  // lines, which a pipe takes whole or not at all.
  void send(const page_player::Message& command);

 private:
  void readEvents();

  pid_t pid_ = -1;
  int commands_ = -1;
  int events_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::string pending_;
  std::function<void(const page_player::Message&)> onEvent_;
  std::function<void()> onGone_;
};

}  // namespace platform
