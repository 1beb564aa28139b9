#pragma once

// The keys of a screen's style entry in "SceneStyles.json"; kNoAttr for a name that is none of them.
enum StyleAttr : int {
    TopBarColor = 0,
    SkyColor = 1,
    HeaderText = 2,
    TopText = 3,
    CUTopText = 4,
    Scape = 5,
    CUScape = 6,
    LogoPos = 7,
    kNoAttr = 8,
};
