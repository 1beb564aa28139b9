// The "dash-board" and "dash-gameover" gallery pages: the runner's title screen with its top-5 board
// shown and the game-over screen with the name entry (pages/DashBoardGallery).
#include "host/headless/Gallery.h"
#include "host/headless/pages/DashBoardGallery.h"

namespace {

const GalleryPage boardPage(DashBoardGallery::kBoardPage, [](const engine::Size& window) {
    return DashBoardGallery::createIntroWithBoard(window);
});
const GalleryPage gameoverPage(DashBoardGallery::kGameoverPage, [](const engine::Size& window) {
    return DashBoardGallery::createGameover(window);
});

}  // namespace
