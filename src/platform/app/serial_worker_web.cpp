#include "platform/app/serial_worker.h"

namespace app {

struct SerialWorker::Impl {};

SerialWorker::SerialWorker() = default;
SerialWorker::~SerialWorker() = default;

void SerialWorker::Post(std::function<void()> job) {
    job();
}

void SerialWorker::WaitUntilIdle() {}

}  // namespace app
