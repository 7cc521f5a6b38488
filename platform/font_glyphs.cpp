#include "platform/font_glyphs.h"
