// Glyph bitmaps of a font face for display-list text (to be implemented).
#pragma once
