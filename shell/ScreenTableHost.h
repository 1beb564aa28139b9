#pragma once
#include <optional>
#include <string>
#include <vector>

#include "shell/ScreenRow.h"

// How the shell holds the screen table without including a screen: the product's start-up (the app
// delegate, given the table by the host that links the screens) installs the rows once, before the
// engine runs, and the scene manager, the frame and the hosts read them from here. The rows are fixed
// from then on: a second install and a row for a new title are refused. Only a row's builder and
// pictures may be put in anew (the tests' own screens). Every read and write holds the table's lock,
// and the readers hand out copies, so a row can be read on any thread.
class ScreenTableHost {
  public:
    // False, and the table unchanged, when one is installed already.
    static bool install(std::vector<ScreenRow> rows);
    static bool isInstalled();
    // Every row in the table's order; empty before the install.
    static std::vector<ScreenRow> rows();
    // The row of a title; none for a title with no row.
    static std::optional<ScreenRow> find(const std::string& title);
    // The titles of the rows run by their titles, in order.
    static std::vector<std::string> runTitles();

    // A row's builder and pictures (empty for a title with no row, or none set).
    static ScreenRow::Builder builderOf(const std::string& title);
    static ScreenRow::Pictures picturesOf(const std::string& title);
    // Puts another builder or picture list in the row of `title` (a test's screens); false, and
    // nothing changed, for a title with no row.
    static bool setBuilder(const std::string& title, ScreenRow::Builder builder);
    static bool setPictures(const std::string& title, ScreenRow::Pictures pictures);
    // Takes every builder and picture list out of the rows, the other facts staying (tests).
    static void clearBuildersForTests();
    // Forgets the table, so that a test can install one as the start-up does.
    static void uninstallForTests();
};
