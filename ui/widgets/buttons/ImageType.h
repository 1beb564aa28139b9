#pragma once

// How a picture button reads its two image names.
enum ImageType : int {
    IMAGE_TYPE_FILE = 0,   // image files, loaded as textures
    IMAGE_TYPE_FRAME = 1,  // frames of sprite sheets already loaded into the frame cache
};
