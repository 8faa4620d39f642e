#include "values/recent_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Asks for each name in turn and keeps what a miss looked up (the name's position), the way the
// callers do; answers what each ask gave.
std::vector<int> AskInTurn(RecentNames<int>& recent, const std::vector<Value>& names, int rounds) {
    std::vector<int> answers;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (const int* kept = recent.Find(names[i])) {
                answers.push_back(*kept);
            } else {
                answers.push_back(static_cast<int>(i));
                recent.Keep(names[i], static_cast<int>(i));
            }
        }
    }
    return answers;
}

TEST(RecentNames, EachNameAnswersItsOwnWhateverHowManyTakeTurns) {
    for (int count : {1, 2, 4, 5, 9}) {
        SCOPED_TRACE(count);
        std::vector<Value> names;
        for (int i = 0; i < count; ++i) names.emplace_back("NAME" + std::to_string(i));
        RecentNames<int> recent;
        const std::vector<int> answers = AskInTurn(recent, names, 3);
        for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], static_cast<int>(i % names.size()));
    }
}

TEST(RecentNames, AShareOfTheKeptTextFindsItsAnswer) {
    RecentNames<int> recent;
    const Value kept("GETAT");
    recent.Keep(kept, 7);
    const Value share = kept;
    ASSERT_NE(recent.Find(share), nullptr);
    EXPECT_EQ(*recent.Find(share), 7);
    // The empty text is never kept.
    EXPECT_EQ(recent.Find(Value("")), nullptr);
    recent.Keep(Value(""), 3);
    EXPECT_EQ(recent.Find(Value("")), nullptr);
}

TEST(RecentNames, TheOldestMakesWayAndTheAcceptedAnswerIsFound) {
    RecentNames<int, 2> recent;
    const Value a("A"), b("B"), c("C");
    recent.Keep(a, 1);
    recent.Keep(b, 2);
    recent.Keep(c, 3);
    EXPECT_EQ(recent.Find(a), nullptr);
    EXPECT_EQ(*recent.Find(b), 2);
    EXPECT_EQ(*recent.Find(c), 3);
    // One name kept for two tables (the answer tells them apart): each finds its own.
    recent.Keep(a, 10);
    recent.Keep(a, 20);
    EXPECT_EQ(*recent.Find(a, [](int answer) { return answer == 10; }), 10);
    EXPECT_EQ(*recent.Find(a, [](int answer) { return answer == 20; }), 20);
    EXPECT_EQ(recent.Find(a, [](int answer) { return answer == 30; }), nullptr);
}

}  // namespace
