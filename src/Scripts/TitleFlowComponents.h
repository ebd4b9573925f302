#pragma once
// Registers the component classes of the title flow (title screen, save slots, school creation,
// word filter, opening guide, toasts, top bar) and the agreement and word-list services under the
// names their scenes, templates and "sdk.chnl" use.
void RegisterTitleFlowComponents();
