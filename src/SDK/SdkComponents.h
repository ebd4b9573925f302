#pragma once
// Registers the platform layer's services and dialogs by the names "sdk.chnl" and the panel
// templates use; once at start-up, before the flow starts.
void RegisterSdkComponents();
