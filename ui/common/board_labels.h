// The coordinate labels of a board picture live with the pictures (render/board_labels.h).
#pragma once

#include "render/board_labels.h"
