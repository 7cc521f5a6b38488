// The application tests' fixture: the open-file dialog answered by a script, and the sample
// models they load.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/open_file_dialog.h"
#include "platform/scripted_file_dialog.h"

inline const std::string kTorus = VELMORA_SAMPLES_DIR "/torus_quads.obj";
inline const std::string kTwoObjects = VELMORA_SAMPLES_DIR "/two_objects.obj";

class MeshApplication : public ::testing::Test {
protected:
    void SetUp() override { platform::setOpenFileProvider(&dialog); }
    void TearDown() override { platform::setOpenFileProvider(nullptr); }
    platform::ScriptedFileDialog dialog;
};
