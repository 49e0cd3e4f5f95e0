# The wasm platform plugin bundles three Latin faces as its only fonts; the calculator brings
# its own face, so the plugin's are left out (1 MB of the download).
/^qt_internal_add_resource(QWasmIntegrationPlugin "wasmfonts"/,/^)/d
