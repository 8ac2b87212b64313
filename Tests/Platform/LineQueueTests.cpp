/*
 * Checks a queue that takes notes from a time-critical thread and turns them into log lines on a
 * writer thread of its own. Each test builds the queue in an inner scope and reads the captured
 * log after that scope has closed, because only then are the notes it took sure to be written. The
 * log capture is declared before the queue, so it outlives the writer.
 */
#include "Platform/RealTime/LineQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <semaphore>
#include <string>
#include <vector>

#include "Platform/RealTime/RealTimeSection.h"
#include "Support/LogCapture.h"

namespace {

struct Note {
  int level = 0;
  std::int64_t number = 0;
};

std::vector<std::string> messages(const TestSupport::LogCapture& capture) {
  std::vector<std::string> lines;
  for (const Platform::LogRecord& record : capture.records()) {
    if (record.category == "LineQueueTests") lines.push_back(record.message);
  }
  return lines;
}

Platform::Logger logger() {
  return Platform::Logger("Tessary", "LineQueueTests",
                          [](std::string_view text) { return std::string(text); });
}

// Notes said inside a real-time section (which fails the test on any allocation) become lines
// on the writer's thread, in order, and every one said is written by the time the queue goes.
TEST(LineQueue, WritesEveryNoteOnItsOwnThreadInOrder) {
  TestSupport::LogCapture capture;
  {
    Platform::LineQueue<Note> queue(
        "Tessary lines", logger(), 8, [](const Note& note, const Platform::Logger& log) {
          log.log(note.level == 0 ? Platform::LogLevel::notice : Platform::LogLevel::error,
                  "line " + std::to_string(note.number));
        });
    bool taken = true;
    {
      const Platform::RealTimeSection section("line queue test");
      // The call to say stands left of &&, so it still runs after a refusal; with the operands
      // swapped, one false would skip the remaining notes.
      for (std::int64_t k = 0; k < 5; ++k)
        taken = queue.say(Note{static_cast<int>(k % 2), k}) && taken;
    }
    EXPECT_TRUE(taken);
  }
  EXPECT_EQ(messages(capture),
            (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3", "line 4"}));
  EXPECT_EQ(capture.records()[1].level, Platform::LogLevel::error);
}

TEST(LineQueue, ANoteThatFindsTheQueueFullIsDroppedAndCounted) {
  TestSupport::LogCapture capture;
  std::binary_semaphore written{0};
  std::binary_semaphore go{0};
  {
    Platform::LineQueue<Note> queue("Tessary lines", logger(), 2,
                                    [&](const Note& note, const Platform::Logger& log) {
                                      log.notice("line " + std::to_string(note.number));
                                      if (note.number == 0) {
                                        written.release();
                                        go.acquire();  // the writer is busy
                                      }
                                    });
    EXPECT_TRUE(queue.say(Note{0, 0}));
    // Waits until the writer has note 0 in hand. From then on that note takes no place in the
    // queue, so notes 1 and 2 fill its 2 places and note 3 is refused.
    written.acquire();
    EXPECT_TRUE(queue.say(Note{0, 1}));
    EXPECT_TRUE(queue.say(Note{0, 2}));
    EXPECT_FALSE(queue.say(Note{0, 3}));
    EXPECT_EQ(queue.dropped(), 1);
    // The writer must be let go before the scope ends, or the destructor would wait for a writer
    // that is itself waiting.
    go.release();
  }
  EXPECT_EQ(messages(capture), (std::vector<std::string>{"line 0", "line 1", "line 2"}));
}

}  // namespace
