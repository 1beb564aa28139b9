#pragma once

// The kind of one account-link challenge, from its "type" word.
enum ALMFAType {
    AL_MFA_TEXT = 0,           // "TEXT": question and answer
    AL_MFA_IMAGE_DATA = 1,     // "IMAGE_DATA": one picture, from "image_data"
    AL_MFA_IMAGE_OPTIONS = 2,  // "IMAGE_OPTIONS": labelled pictures, from "image_options"
    AL_MFA_OPTIONS = 3,        // "OPTIONS": option rows, from "options"
    AL_MFA_TOKEN = 4,          // "TOKEN": a code to type
    AL_MFA_NONE = 5,           // "NONE": any other word
};
