/*
 * Carries each call from the worker to its answer. Submitting records a Call under a new id and
 * posts the work; the result returns through the answer queue to Arrive, which sets the frame it
 * is due. DeliverDue then hands out what is due or timed out, driven by a check that re-posts
 * itself while calls are open.
 */
#include "platform/services/timed_calls.h"

#include <utility>
#include <vector>

namespace services {

TimedCalls::TimedCalls(std::shared_ptr<engine::AnswerQueue> queue, std::function<std::int64_t()> frame)
    : queue_(std::move(queue)), state_(std::make_shared<State>()) {
    state_->queue = queue_;
    state_->frame = std::move(frame);
}

TimedCalls::~TimedCalls() {
    // Answers still in the queue share this state, so the flag turns their later Arrive or check
    // into a no-op.
    state_->closed = true;
    state_->calls.clear();
}

void TimedCalls::Submit(std::function<WorkResult()> work, std::function<void(WorkResult)> deliver) {
    SubmitUntilDone([work = std::move(work)](const Finished& finished) { finished(work()); },
                    std::move(deliver));
}

void TimedCalls::SubmitUntilDone(std::function<void(Finished finished)> work,
                                 std::function<void(WorkResult)> deliver) {
    const std::uint64_t id = state_->nextId++;
    // A dueFrame of -1 means no answer yet, so until Arrive sets it only the time-out can end the
    // call.
    state_->calls[id] = Call{state_->frame(), -1, {}, std::move(deliver)};
    // Shared: a job of the worker is copyable, the promise is not.
    auto job = std::make_shared<Job>(Job{queue_->Expect(), id});
    worker_.PostUntilDone([state = state_, job, work = std::move(work)](const app::SerialWorker::Done& done) {
        work([state, job, done](WorkResult result) {
            job->promise.Post([state, id = job->id, result = std::move(result)]() mutable {
                state->Arrive(id, std::move(result));
            });
            // Comes after the post, so this answer is queued before the next call's work can
            // start.
            done();
        });
    });
    state_->CheckEveryFrame(state_);
}

void TimedCalls::State::Arrive(std::uint64_t id, WorkResult result) {
    const auto call = calls.find(id);
    if (closed || call == calls.end()) return;  // ended, or already timed out
    // The call stays open with dueFrame -1 and so ends as a time-out.
    if (result.never) return;
    call->second.dueFrame = frame() + result.delayFrames;
    call->second.result = std::move(result);
    if (call->second.result.delayFrames == 0) DeliverDue();
}

// While calls are open, a check runs at the start of every frame for held-back answers and time-outs.
void TimedCalls::State::CheckEveryFrame(const std::shared_ptr<State>& self) {
    const auto answers = queue.lock();
    if (checking || closed || !answers) return;
    checking = true;
    answers->Post([self] {
        // Cleared before delivering, so that a callback which submits a new call can start the
        // next check itself; the test below then finds it running and adds no second one.
        self->checking = false;
        self->DeliverDue();
        if (!self->calls.empty()) self->CheckEveryFrame(self);
    });
}

void TimedCalls::State::DeliverDue() {
    if (closed) return;
    const std::int64_t now = frame();
    // Calls leave the map before any callback runs, because a callback may submit and so change
    // the map during the loop.
    std::vector<std::pair<std::function<void(WorkResult)>, WorkResult>> due;
    for (auto call = calls.begin(); call != calls.end();) {
        if (call->second.dueFrame >= 0 && now >= call->second.dueFrame) {
            due.emplace_back(std::move(call->second.deliver), std::move(call->second.result));
        } else if (now >= call->second.frame + kAnswerTimeoutFrames) {
            WorkResult timedOut;
            timedOut.outcome = {Status::TimeoutError, "the games service did not answer within 30 s"};
            due.emplace_back(std::move(call->second.deliver), std::move(timedOut));
        } else {
            ++call;
            continue;
        }
        call = calls.erase(call);
    }
    // Answers may make new calls; those are answered in a later frame.
    for (auto& [deliver, result] : due) deliver(std::move(result));
}

}  // namespace services
