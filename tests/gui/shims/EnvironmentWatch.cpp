// Loaded into the shell with LD_PRELOAD by the window tests: reports every write to the
// process's environment made while a worker thread is starting a JPEG decompression, which
// reads that environment. Such a write beside the read can crash the program.
//
// Each decompression a worker starts is held for a while first, so that a write which could
// coincide with one does. The report (the file named by ULIX_ENVIRONMENT_REPORT) gets a line
// "worker decoding" when the first one starts, and "written NAME" for each write meanwhile.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

namespace {

int reportFd = -1;
std::atomic<int> workerDecompressions{0};
std::atomic<bool> workerSeen{false};

// Read before main, while the process has one thread.
__attribute__((constructor)) void openReport() {
  if (std::strcmp(program_invocation_short_name, "ulix") != 0) return;
  if (const char* path = std::getenv("ULIX_ENVIRONMENT_REPORT"))
    reportFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

void report(const std::string& line) {
  if (reportFd < 0) return;
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(reportFd, text.data(), text.size());
}

void checkWrite(const char* name) {
  if (workerDecompressions.load() > 0) report(std::string("written ") + (name ? name : "(all)"));
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int replace) {
  checkWrite(name);
  static const auto real = next<int (*)(const char*, const char*, int)>("setenv");
  return real(name, value, replace);
}

int putenv(char* assignment) {
  checkWrite(assignment);
  static const auto real = next<int (*)(char*)>("putenv");
  return real(assignment);
}

int unsetenv(const char* name) {
  checkWrite(name);
  static const auto real = next<int (*)(const char*)>("unsetenv");
  return real(name);
}

int clearenv() {
  checkWrite(nullptr);
  static const auto real = next<int (*)()>("clearenv");
  return real();
}

void jpeg_CreateDecompress(j_decompress_ptr info, int version, size_t size) {
  static const auto real = next<void (*)(j_decompress_ptr, int, size_t)>("jpeg_CreateDecompress");
  const bool onWorker = reportFd >= 0 && gettid() != getpid();
  if (!onWorker) return real(info, version, size);
  if (!workerSeen.exchange(true)) report("worker decoding");
  ++workerDecompressions;
  usleep(40 * 1000);
  real(info, version, size);
  --workerDecompressions;
}

}  // extern "C"
