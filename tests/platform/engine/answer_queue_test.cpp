// native-only: posts answers from other threads.
#include "platform/engine/answer_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using engine::AnswerQueue;

TEST(AnswerQueue, RunsAnswersInOrderAndAWaitingDrainHoldsForExpectedOnes) {
    auto queue = std::make_shared<AnswerQueue>();
    queue->SetWaitForExpected(true);
    std::string order;
    queue->Post([&] { order += "a"; });
    // Reserves a place between "a" and "c"; the answer that fills it arrives later from another
    // thread.
    AnswerQueue::Promise promise = queue->Expect();
    queue->Post([&] {
        // Posted while the queue is being drained, so it is left for the next Drain.
        queue->Post([&] { order += "d"; });
        order += "c";
    });
    // Whether the thread posts before Drain starts or while it waits, the order comes out the
    // same, because the promise already holds its place.
    std::thread worker([p = std::move(promise), &order]() mutable { p.Post([&] { order += "b"; }); });
    queue->Drain();
    worker.join();
    EXPECT_EQ(order, "acb") << "the expected answer is waited for; one posted while draining waits";
    queue->Drain();
    EXPECT_EQ(order, "acbd");

    { AnswerQueue::Promise dropped = queue->Expect(); }
    queue->Drain();  // a promise dropped unposted no longer holds the frame
    EXPECT_EQ(order, "acbd");
}

}  // namespace
