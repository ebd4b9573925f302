#pragma once
// Registers the toolkit's small UI components under their class names, so that scenes and
// templates can place them. Idempotent.
void RegisterUiComponents();
