#pragma once
// Registers the screens of the school year's main road under the names their templates use.
void RegisterMainRoadComponents();
