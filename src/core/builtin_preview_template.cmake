# Writes `output`, a C++ source whose builtInPreviewTemplateUtf8() returns the
# text of `template_file`; the build is configured again when it changes.
function(quillery_builtin_preview_template template_file output)
  file(READ ${template_file} QUILLERY_PREVIEW_TEMPLATE)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/preview/builtin_preview_template.cpp.in ${output} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template_file})
endfunction()
