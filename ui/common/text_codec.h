// The texts between the engine's bytes and the windows live with the pictures, which print
// them too (render/text_codec.h).
#pragma once

#include "render/text_codec.h"
