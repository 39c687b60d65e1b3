// A file descriptor that is closed on every path out of its scope.
#pragma once

#include <unistd.h>

#include <utility>

namespace files {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Hands the descriptor over to a new owner.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now: a failed close of a file being written is a failed write.
    bool Close() { return ::close(Release()) == 0; }

  private:
    int fd_;
};

}  // namespace files
