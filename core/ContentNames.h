#pragma once
// The words the lesson and trophy screens sort the service's content by: achievement types with a shelf
// of their own, lesson categories and difficulties. Header only, shared with the demo family service's
// seed so the two cannot drift apart.

class ContentNames {
  public:
    // Achievement types with a shelf of their own; any other type goes on the "Other" shelf.
    static constexpr const char* kTrophy = "Trophy";
    static constexpr const char* kLesson = "Lesson";

    // Lesson difficulties: the upper and the lower row of a category's lessons.
    static constexpr const char* kBeginner = "Beginner";
    static constexpr const char* kAdvanced = "Advanced";

    // Lesson categories, in the order of the lessons screen's two rows.
    static constexpr const char* kEarnMoney = "Earn Money";
    static constexpr const char* kNeedMoney = "Need Money";
    static constexpr const char* kCurrency = "Currency";
    static constexpr const char* kGoalSetting = "Goal Setting";
    static constexpr const char* kNeedVsWant = "Need vs. Want";
    static constexpr const char* kSaving = "Saving";
};
