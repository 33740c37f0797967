#pragma once

#include <memory>
#include <string>

namespace skin {

class Form;
class WindowHost;

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Error };
enum class MessageResult { Ok = 1, Cancel = 2 };

struct MessageRequest {
  std::string text;
  std::string caption;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::None;
};

// What the windows need of the desktop as a whole: the application, its title, its message
// boxes (application-modal, centred), and the window system that realises each window.
class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual std::unique_ptr<WindowHost> createHost(Form& form) = 0;
  virtual MessageResult showMessage(const MessageRequest& request) = 0;
  virtual std::string applicationTitle() const = 0;
  // Minimises every window of the application together.
  virtual void minimiseApplication() = 0;
  // Ends the message loop; the program then ends.
  virtual void quit() = 0;
};

}  // namespace skin
