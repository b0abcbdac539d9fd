#pragma once
// The main window's controls in full, for the handlers that work on them.
#include "ui/catalog_selector.h"
#include "ui/main_toolbar.h"
#include "ui/main_window_ui.h"
#include "ui/picture_button.h"
#include "ui/record_list.h"
#include "ui/splitter_bar.h"
#include "ui/status_bar.h"

#include <QFrame>
#include <QGroupBox>
#include <QMenu>
