// The Flash player version the browser offers, 0 when it has none. Pages without a player show
// their slides as plain pictures, the fallback content of their movie element.
function lvFlashVersion() {
    var plugins = navigator.plugins || [];
    for (var i = 0; i < plugins.length; ++i) {
        var match = /Shockwave Flash (\d+)/.exec(plugins[i].description || "");
        if (match)
            return parseInt(match[1], 10);
    }
    return 0;
}
