/*
 * Holds one do-nothing object per collaborator by value, so a single struct owns them all without
 * separate allocations, and pointers taken to its fields stay valid only while that struct lives
 * at the same address.
 */
#pragma once

#include "engine/NullActivityWindowControl.h"
#include "engine/NullApplicationControl.h"
#include "engine/NullAudioPlayer.h"
#include "engine/NullBreakContent.h"
#include "engine/NullBreakScreen.h"
#include "engine/NullHotKeyHints.h"
#include "engine/NullMainController.h"
#include "engine/NullMessagePresenter.h"

// The do-nothing collaborators an engine uses where the application gave none.
struct EngineNullServices {
    NullMainController mainController;
    NullMessagePresenter messages;
    NullAudioPlayer audio;
    NullActivityWindowControl activityWindow;
    NullBreakScreen breakScreen;
    NullBreakContent breakContent;
    NullHotKeyHints hotKeyHints;
    NullApplicationControl application;
};
