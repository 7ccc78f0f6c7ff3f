#pragma once

#include "platform/layout/ClippingView.h"

// The clipping view's earlier name, kept until the toolkit has moved to ClippingView: the name
// ClipView belongs to the toolkit's clip-view directive.
using ClipView = ClippingView;
