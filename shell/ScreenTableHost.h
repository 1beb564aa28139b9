#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/ScreenRow.h"

// How the shell holds the screen table without including a screen: the layer above every screen
// installs the rows at start-up (the hosts and the test kit), and the scene manager, the frame and the
// hosts read them from here. Installed once, before the engine runs; the rows are read on any thread
// after that, their builders and pictures through the locked readers.
class ScreenTableHost {
  public:
    static void install(std::vector<ScreenRow> rows);
    // Every row in the table's order; empty before the install.
    static const std::vector<ScreenRow>& rows();
    // The row of a title; null for a title with no row.
    static const ScreenRow* find(const std::string& title);
    // The titles of the rows with a run operation, in order, and their run operations by title.
    static const std::vector<std::string>& runTitles();
    static const std::map<std::string, std::function<void()>>& runs();

    // A row's builder and pictures (empty for a title with no row, or none set).
    static ScreenRow::Builder builderOf(const std::string& title);
    static ScreenRow::Pictures picturesOf(const std::string& title);
    // Whether the installed table gives the row a screen of its own (its builder before any change).
    static bool hasOwnScreen(const std::string& title);
    // Puts another builder or picture list in a row (a host's placeholders, a test's screens); a
    // title with no row gets a row of its own, run by nothing.
    static void setBuilder(const std::string& title, ScreenRow::Builder builder);
    static void setPictures(const std::string& title, ScreenRow::Pictures pictures);
    // Takes every builder and picture list out of the rows, the other facts staying (tests).
    static void clearBuildersForTests();
};
