#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {
class Node;
class Label;
}  // namespace engine

namespace testkit {

class RenderProbe;

// Reads a drawn screen's node tree for the layout faults a person meets: a label whose glyphs its own
// box cuts, two visible labels whose ink overlaps, a touchable control outside the window or smaller
// than a finger, text whose ink runs past the card it sits on (partly on it, partly off) or past the
// window, text that is not whole and clear of the edges on the picture drawn under most of it (its card,
// whether or not the text is the card's child), text of a list row running into one of the row's small
// pictures (an icon beside it), a control's own picture drawn over one of its parts (a hint arrow over an
// avatar), text too faint on the pixels behind it, text at the window's very edge, wrapped lines spilling
// out of the box a text was given, and two answers of one question drawn over each other. What a scroll
// view's window hides counts as not shown, and labels overlap only where the window shows them; a text
// over one that shows through a veil is read over it.
//   LayoutAudit audit(*scene, {540, 960});
//   for (const auto& f : audit.faults()) ADD_FAILURE() << f.describe();
class LayoutAudit {
  public:
    enum class Kind {
        CutGlyphs,
        Overlap,
        ControlOffWindow,
        ControlTooSmall,
        PastCard,
        PastWindow,
        Contrast,
        PressMissesWord,
        CutWithRoom,
        StackedControls,
        PanelOverBar,
        PictureOverPart,
        AtWindowEdge,
        SpillsBox,
        ControlsOverlap,
    };
    struct Fault {
        Kind kind;
        std::string what;   // the label's text or the control's name/type
        std::string other;  // the second label of an overlap, the card of a past-card
        engine::Rect box;
        const engine::Label* label = nullptr;  // the label (or the first of an overlap) it is about
        const engine::Label* otherLabel = nullptr;
        std::string describe() const;
    };
    static const char* name(Kind kind);

    LayoutAudit(engine::Node& root, engine::Size window, float minTouch = 44.f);

    // Judges each label as a reader sees it, on the screen as drawn: the colour of its letters' cores
    // against the mean of the first pixels outside their ink, whatever is drawn there (the background,
    // the label's own shadow, outline or glow). Large text (at least `largeSize` points, or
    // `largeBoldSize` in a bold face) needs `largeRatio`, other text `bodyRatio`. A label that
    // something else covers (it does not show in its own colour) is not judged, nor the caption of a
    // button switched off (dimmed to say so).
    void checkContrast(RenderProbe& probe, double bodyRatio = 4.5, double largeRatio = 3.0,
                       float largeSize = 24.f, float largeBoldSize = 18.7f);

    const std::vector<Fault>& faults() const { return faults_; }
    // After checkContrast: the layout faults (not the contrast ones) of texts a reader sees, leaving out
    // those of a label that something drawn over it hides (a panel, a dialog's veil).
    std::vector<Fault> shownFaults() const;

    // The window box of a label's ink (its drawn letters), clipped by its scroll windows; empty when
    // nothing of it shows.
    static engine::Rect inkBox(const engine::Label& label);

  private:
    struct Shown {
        engine::Label* label;
        engine::Rect ink;     // clipped
        engine::Rect rawInk;  // unclipped
        engine::Rect clip;    // what the scroll windows over it show
        int order;            // when it draws
    };
    // A picture that may be a card: a textured sprite, a nine-slice panel or a colour layer.
    struct Picture {
        const engine::Node* node;
        engine::Rect box;  // clipped by its scroll windows
        int order;
    };
    // Walks the tree in the order it draws.
    void collect(engine::Node& node);
    void checkCardUnder(const Shown& shown);
    void checkRowPictures(const Shown& shown, const engine::Node& row, const engine::Rect& band);
    void checkLabels();
    void checkControl(engine::Node& node);
    // The picture a text is drawn on (see checkCardUnder); null when none.
    const Picture* cardUnder(const Shown& shown) const;
    void checkCutWithRoom(const Shown& shown);
    void checkStacked();
    void checkCoveredParts();
    void checkPanels();
    void notePanel(engine::Node& node);

    engine::Node& root_;
    engine::Size window_;
    float minTouch_;
    std::vector<Shown> labels_;
    std::vector<Picture> pictures_;
    struct Control {
        const engine::Node* node;
        engine::Rect box;  // shown (clipped) press area
        std::string what;
        engine::Rect drawn;  // what it draws that a finger aims at (empty: not measured)
    };
    std::vector<Control> controls_;
    struct Panel {
        std::string what;
        engine::Rect box;
        int order;
        bool tip;  // a tip stands over what it explains on purpose
    };
    std::vector<Panel> panels_;
    float barTop_ = -1.f;  // the window y of the frame's bottom bar's top edge; < 0 without a bar
    int barOrder_ = -1;
    int order_ = 0;
    std::vector<Fault> faults_;
    std::set<const engine::Label*> hidden_;  // letters checkContrast found covered
    std::set<const engine::Label*> veiled_;  // covered by a veil that still lets them show
};

}  // namespace testkit
