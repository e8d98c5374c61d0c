#pragma once

// Posted, without object, by the application as it goes to the background and before it
// comes back to the screen.
extern const char* const kNotificationDidEnterBackground;
extern const char* const kNotificationWillEnterForeground;
// The engine event, without object, once the GL context was made again and its programs and
// textures were reloaded.
extern const char* const kEventComeToForeground;
