#pragma once
// The four kinds of design, as the wizard and the library's keys know them.
enum DesignKind : int {
    DesignKindCalendar = 512,
    DesignKindPhotoAlbum = 1024,
    DesignKindGreetingCard = 2048,
    DesignKindPostcard = 4096,
};

inline constexpr int DesignKinds[] = {DesignKindCalendar, DesignKindPhotoAlbum, DesignKindGreetingCard, DesignKindPostcard};
