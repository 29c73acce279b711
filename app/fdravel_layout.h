// The stored layout of the main window.
#pragma once

#include "platform/form_layout.h"

extern const FormLayout kFdravelLayout;
