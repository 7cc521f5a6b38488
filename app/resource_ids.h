// Resource and command identifiers of the tool.
#pragma once

constexpr int IDD_ABOUTBOX = 103;
constexpr int IDM_ABOUT = 104;
constexpr int IDM_EXIT = 105;
constexpr int IDI_VELMORA = 107;
constexpr int IDI_SMALL = 108;
constexpr int IDC_VELMORA = 109;
