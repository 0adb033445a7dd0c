/*
 * Steps coroutine-based sequences and checks their order, results and failures. Small routines
 * write words to a journal or raise a counter, a SequenceWrap turns each into a sequence, and the
 * tests call MoveNext by hand or let the host object run it as an engine coroutine. The chain and
 * multi sequences are built from such wraps. Routines keep references to the test's locals, so the
 * journal or counter is declared before the sequence that uses it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "publisher_sdk/core/sequences/ChainSequence.h"
#include "publisher_sdk/core/sequences/MultiSequence.h"
#include "publisher_sdk/core/sequences/SeqWrap.h"
#include "publisher_sdk/core/sequences/SequenceExceptions.h"
#include "publisher_sdk/core/sequences/WaitForFrame.h"

namespace {

using engine::Routine;
using engine::YieldInstruction;
using publisher_sdk::ChainSequence;
using publisher_sdk::MultiSequence;
using publisher_sdk::Sequence;
using publisher_sdk::SequenceCancelException;
using publisher_sdk::SequenceWrap;
using publisher_sdk::WaitForFrame;

using Journal = std::vector<std::string>;

Routine Inner(Journal& j) {
    j.push_back("inner-1");
    co_yield nullptr;
    j.push_back("inner-2");
}
// Yielding a routine nests it: the line after the co_yield runs only once the inner routine has
// ended.
Routine Middle(Journal& j) {
    j.push_back("middle-1");
    co_yield Inner(j);
    j.push_back("middle-2");
}
Routine Outer(Journal& j) {
    j.push_back("outer-1");
    co_yield Middle(j);
    j.push_back("outer-2");
    co_yield engine::WaitForEndOfFrame{};
    j.push_back("outer-3");
}

// Counts the steps for which MoveNext returned true. The limit keeps a sequence that never ends
// from hanging the test.
int StepsUntilDone(Sequence<>& s, int limit = 100) {
    int steps = 0;
    while (s.MoveNext() && steps < limit) ++steps;
    return steps;
}

TEST(Sequence, NestedRoutinesRunDepthFirstAndOnlyTheOutermostSetsCurrent) {
    engine::testing::TestRuntime rt;
    Journal j;
    auto s = std::make_shared<SequenceWrap>(Outer(j));
    EXPECT_TRUE(s->MoveNext());  // outer hands back Middle
    EXPECT_EQ(s->Current().kind, YieldInstruction::Kind::Nested);
    s->MoveNext();  // middle hands back Inner
    s->MoveNext();  // inner waits a frame
    // The inner routine's plain wait is not shown here: Current still holds what the outermost
    // routine yielded.
    EXPECT_EQ(s->Current().kind, YieldInstruction::Kind::Nested);
    EXPECT_EQ(j, (Journal{"outer-1", "middle-1", "inner-1"}));
    s->MoveNext();  // inner ends
    s->MoveNext();  // middle ends
    s->MoveNext();  // outer goes on
    EXPECT_EQ(j, (Journal{"outer-1", "middle-1", "inner-1", "inner-2", "middle-2", "outer-2"}));
    EXPECT_EQ(s->Current().kind, YieldInstruction::Kind::EndOfFrame);
    // No coroutine runs this sequence, so the condition itself makes each step until MoveNext
    // returns false.
    EXPECT_TRUE(rt.RunUntil([&] { return !s->MoveNext(); }, 20));
    EXPECT_EQ(j.back(), "outer-3");
    EXPECT_FALSE(s->Failed());
}

Routine Throwing(Journal& j) {
    j.push_back("throwing");
    co_yield nullptr;
    throw std::runtime_error("nested broke");
}
// "resumed" is written only if the nested failure does not end this routine too.
Routine Resuming(Journal& j) {
    co_yield Throwing(j);
    j.push_back("resumed");
}

TEST(Sequence, DropOutGetsTheFailureOnceAndTheOuterRoutineResumes) {
    Journal j;
    std::vector<std::string> dropped;
    // The handler receives an exception pointer and has to rethrow it to read the message. Having
    // a handler also means the sequence itself does not count as failed.
    auto s = std::make_shared<SequenceWrap>(Resuming(j), [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            dropped.push_back(ex.what());
        }
    });
    StepsUntilDone(*s);
    EXPECT_EQ(dropped, (std::vector<std::string>{"nested broke"}));
    EXPECT_EQ(j, (Journal{"throwing", "resumed"}));
    EXPECT_FALSE(s->Failed());
}

TEST(Sequence, FailureWithoutDropOutKeepsItsMessageAndCannotBeContinued) {
    Journal j;
    auto s = std::make_shared<SequenceWrap>(Resuming(j));
    StepsUntilDone(*s);
    EXPECT_TRUE(s->Failed());
    EXPECT_EQ(s->ExceptionMessage(), "nested broke");
    // A failure by exception is final, unlike a cancel, and a failed sequence also reports itself
    // as done.
    EXPECT_FALSE(s->TryContinue());
    EXPECT_TRUE(s->Done());
    EXPECT_EQ(j, (Journal{"throwing"}));
}

Routine Counting(int& count) {
    for (int i = 0; i < 5; ++i) {
        ++count;
        co_yield nullptr;
    }
}

// A cancel marks the sequence failed but keeps the routine's place. Two steps bring count to 2,
// MoveNext is then refused, and after TryContinue the loop goes on to 5 instead of starting over.
TEST(Sequence, CancelThenTryContinueResumesWhereItStopped) {
    int count = 0;
    auto s = std::make_shared<SequenceWrap>(Counting(count));
    s->MoveNext();
    s->MoveNext();
    s->Cancel();
    EXPECT_TRUE(s->Failed());
    EXPECT_EQ(s->ExceptionMessage(), "Sequence stopped on request");
    EXPECT_FALSE(s->MoveNext());
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(s->TryContinue());
    StepsUntilDone(*s);
    EXPECT_EQ(count, 5);
    EXPECT_FALSE(s->Failed());
    s->Cancel();  // done: nothing happens
    EXPECT_FALSE(s->Failed());
}

TEST(Sequence, WaitForFrameCountsFramesAndZeroEndsInTheFirstStep) {
    WaitForFrame none(0);
    // The step that finishes a sequence still returns true; only the next call would return false.
    // Done is what tells them apart.
    EXPECT_TRUE(none.MoveNext());
    EXPECT_TRUE(none.Done());
    auto three = std::make_shared<WaitForFrame>(3);
    EXPECT_EQ(StepsUntilDone(*three), 4);  // three waits, then the step that ends it
}

// Both wait one frame, yet they are unequal: equal settings do not make two sequences the same.
TEST(Sequence, EqualityIsByIdentityAndConcreteType) {
    auto a = std::make_shared<WaitForFrame>(1);
    auto b = std::make_shared<WaitForFrame>(1);
    EXPECT_TRUE(*a == *a);
    EXPECT_FALSE(*a == *b);
    EXPECT_NE(a->HashCode(), b->HashCode());
}

Routine WaitsGameSeconds(bool& finished) {
    co_yield engine::WaitForSeconds{1.0f};
    finished = true;
}

TEST(Sequence, EngineWaitsAreHonouredThroughTheHostObject) {
    engine::testing::TestRuntime rt;
    bool finished = false;
    auto s = std::make_shared<SequenceWrap>(WaitsGameSeconds(finished));
    // The host's coroutine runner interprets the yielded wait. Stepping by hand would not measure
    // the second.
    publisher_sdk::ZGameObj::Instance().StartCoroutine(s->Run());
    rt.advance(0.9);
    EXPECT_FALSE(finished);
    // 0.9 and 0.2 add up to 1.1 seconds, just past the wait of 1.0.
    rt.advance(0.2);
    EXPECT_TRUE(finished);
}

// Takes the text by value so that the coroutine owns a copy; a reference to the temporary made
// from a literal would dangle after the first suspension.
Routine Note(Journal& j, std::string text, int frames) {
    for (int i = 0; i < frames; ++i) {
        j.push_back(text);
        co_yield nullptr;
    }
}
// Waits once before throwing, so the failure comes in its second step and siblings have had time
// to start.
Routine Fails() {
    co_yield nullptr;
    throw std::runtime_error("child failed");
}

TEST(ChainSequence, RunsChildrenInTurnAndStopsAtTheFirstFailure) {
    Journal j;
    auto ok = std::make_shared<ChainSequence>(
        std::vector<std::shared_ptr<Sequence<>>>{std::make_shared<SequenceWrap>(Note(j, "a", 2)),
                                                 std::make_shared<SequenceWrap>(Note(j, "b", 1))});
    StepsUntilDone(*ok);
    EXPECT_EQ(j, (Journal{"a", "a", "b"}));
    EXPECT_FALSE(ok->Failed());

    j.clear();
    auto failing = std::make_shared<ChainSequence>(std::vector<std::shared_ptr<Sequence<>>>{
        std::make_shared<SequenceWrap>(Fails()), std::make_shared<SequenceWrap>(Note(j, "c", 1))});
    StepsUntilDone(*failing);
    EXPECT_TRUE(failing->Failed());
    EXPECT_EQ(failing->ExceptionMessage(), "child failed");
    // The child after the failed one never began, or it would have written "c".
    EXPECT_TRUE(j.empty());
}

TEST(MultiSequence, StepsChildrenSideBySideUntilAllAreDone) {
    Journal j;
    auto multi = std::make_shared<MultiSequence>(
        std::vector<std::shared_ptr<Sequence<>>>{std::make_shared<SequenceWrap>(Note(j, "a", 2)),
                                                 std::make_shared<SequenceWrap>(Note(j, "b", 1))});
    StepsUntilDone(*multi);
    // The first round writes a and b; in the second only the first child has anything left to
    // write.
    EXPECT_EQ(j, (Journal{"a", "b", "a"}));
    EXPECT_FALSE(multi->Failed());
}

TEST(MultiSequence, AFailingChildFailsTheWholeAndCancelsTheRest) {
    Journal j;
    auto slow = std::make_shared<SequenceWrap>(Note(j, "slow", 10));
    auto multi = std::make_shared<MultiSequence>(
        std::vector<std::shared_ptr<Sequence<>>>{std::make_shared<SequenceWrap>(Fails()), slow});
    StepsUntilDone(*multi);
    EXPECT_TRUE(multi->Failed());
    EXPECT_EQ(multi->ExceptionMessage(), "child failed");
    // A cancelled child reports itself as failed, which shows that it was stopped and did not
    // simply finish.
    EXPECT_TRUE(slow->Failed());
    EXPECT_LT(j.size(), 10u);
}

TEST(MultiSequence, WaitOneCancelsTheOthersOnceOneIsDone) {
    engine::testing::TestRuntime rt;
    Journal j;
    // Kept in locals so that each child's state can be read after the group has ended.
    auto quick = std::make_shared<SequenceWrap>(Note(j, "quick", 1));
    auto slow = std::make_shared<SequenceWrap>(Note(j, "slow", 10));
    auto multi =
        std::make_shared<MultiSequence>(std::vector<std::shared_ptr<Sequence<>>>{quick, slow});
    publisher_sdk::ZGameObj::Instance().StartCoroutine(multi->WaitOne());
    rt.advance(0.5);
    EXPECT_TRUE(quick->Done());
    EXPECT_FALSE(quick->Failed());
    EXPECT_TRUE(slow->Failed());
    // One entry belongs to quick, so slow wrote at most three of its ten before it was cancelled.
    EXPECT_LT(j.size(), 5u);
}

}  // namespace
