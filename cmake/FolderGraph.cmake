# The folders of the code, what each one's code may include, and what it does
# include (so what its library links). Read by CMake (kenvar_library links
# KENVAR_USES_<folder>) and by the include check that `make test` runs
# (cmake/CheckIncludes.cmake), which fails when a file includes a folder its
# folder may not use, or when a folder's includes and its USES list differ.
#
# The layers, lowest first; each may use the ones before it.
set(KENVAR_LAYERS platform ipp results store cmm ui i18n host pointfiles inspection dialogs report wizard agent)
set(kenvar_below)
foreach(layer IN LISTS KENVAR_LAYERS)
  set(KENVAR_DIR_${layer} src/${layer})
  set(KENVAR_MAY_USE_${layer} ${kenvar_below})
  list(APPEND kenvar_below ${layer})
endforeach()

# Beside the layers: the simulated host (below the agents, never their
# internals; its commands drive a machine through the machine interface of
# cmm), the I++ DME server over its machine (the protocol and the simulated
# machine only), the I++ DME client (a machine of cmm over the protocol,
# served by the event loop), the Qt front end (the forms toolkit only), the scenario
# runner with the command-line agent, and the test support.
set(KENVAR_DIR_sim sim)
set(KENVAR_MAY_USE_sim platform cmm ui i18n host pointfiles inspection)
set(KENVAR_DIR_ippserver ippserver)
set(KENVAR_MAY_USE_ippserver platform ipp cmm host sim)
set(KENVAR_DIR_ippclient ippclient)
set(KENVAR_MAY_USE_ippclient platform ipp cmm ui)
set(KENVAR_DIR_gui gui)
set(KENVAR_MAY_USE_gui platform ui)
set(KENVAR_DIR_runner runner)
set(KENVAR_MAY_USE_runner ${KENVAR_LAYERS} sim ippclient)
set(KENVAR_DIR_testing tests/support)
set(KENVAR_MAY_USE_testing ${KENVAR_LAYERS} sim ippclient runner)
set(KENVAR_FOLDERS ${KENVAR_LAYERS} sim ippserver ippclient gui runner testing)

# What each folder's code includes.
set(KENVAR_USES_platform)
set(KENVAR_USES_ipp platform)
set(KENVAR_USES_results platform)
set(KENVAR_USES_store platform results)
set(KENVAR_USES_cmm)
set(KENVAR_USES_ui platform)
set(KENVAR_USES_i18n platform ui)
set(KENVAR_USES_host platform)
set(KENVAR_USES_pointfiles platform ui i18n)
set(KENVAR_USES_inspection platform results ui i18n host pointfiles)
set(KENVAR_USES_dialogs platform ui i18n host)
set(KENVAR_USES_report platform results ui i18n host pointfiles)
set(KENVAR_USES_wizard platform ui i18n host pointfiles)
set(KENVAR_USES_agent platform results ui i18n host pointfiles inspection dialogs report wizard)
set(KENVAR_USES_sim platform cmm ui i18n host pointfiles inspection)
set(KENVAR_USES_ippserver platform ipp host sim)
set(KENVAR_USES_ippclient platform ipp cmm ui)
set(KENVAR_USES_gui platform ui)
set(KENVAR_USES_runner platform results ui host pointfiles inspection agent sim)
set(KENVAR_USES_testing platform ipp results store ui)
