// Resource and command identifiers of the tool.
#pragma once

namespace velmora {

constexpr int IDD_ABOUTBOX = 103;
constexpr int IDM_ABOUT = 104;
constexpr int IDM_EXIT = 105;
constexpr int IDI_VELMORA = 107;
constexpr int IDI_SMALL = 108;
constexpr int IDC_VELMORA = 109;

// Menu commands.
constexpr int IDM_LOAD_MODEL = 32771;
constexpr int IDM_FLIP_MESH = 32772;
constexpr int IDM_MESH_CURVATURES = 32773;
constexpr int IDM_VIEW_MESH = 32774;
constexpr int IDM_FACE_NORMALS = 32775;
constexpr int IDM_VERTEX_NORMALS = 32776;
constexpr int IDM_PRINCIPAL_CURVATURES = 32777;
constexpr int IDM_GAUSS_CURVATURE = 32778;
constexpr int IDM_MEAN_CURVATURE = 32779;
constexpr int IDM_K1K2_COMBINATION = 32780;
// The Tools pop-up's commands.
constexpr int IDM_WELD_VERTICES = 32790;
constexpr int IDM_FIT_MODEL = 32791;
constexpr int IDM_RESET_VIEW = 32792;
constexpr int IDM_SAVE_IMAGE = 32793;
constexpr int IDM_RELOAD = 32794;
// The recent files, most recent first: IDM_RECENT_FILE + 0 .. kRecentFileCount - 1.
constexpr int IDM_RECENT_FILE = 32795;
constexpr int kRecentFileCount = 5;
// The continuous maps (the Tools pop-up): the analysis panel, one item per quantity in the
// order of velmora::kAllVertexQuantities, and the colour bar.
constexpr int IDM_ANALYSIS_PANEL = 32800;
constexpr int IDM_SCALAR_FIRST = 32801;  // K
constexpr int IDM_SCALAR_K = 32801;
constexpr int IDM_SCALAR_H = 32802;
constexpr int IDM_SCALAR_K1 = 32803;
constexpr int IDM_SCALAR_K2 = 32804;
constexpr int IDM_SCALAR_KMAX = 32805;
constexpr int IDM_SCALAR_KMIN = 32806;
constexpr int IDM_SCALAR_SHAPE_INDEX = 32807;
constexpr int IDM_SCALAR_CURVEDNESS = 32808;
constexpr int IDM_SCALAR_LAST = 32808;
constexpr int IDM_COLOR_BAR = 32809;
// Tools > Mouse and Keys: a window listing every mouse action and key of the view.
constexpr int IDM_MOUSE_AND_KEYS = 32810;

}  // namespace velmora
