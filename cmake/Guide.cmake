# Builds one program's section of the user guide (docs/guia/<section>/*.md,
# joined in name order) into `target`, under the resource folder :/guia/<section>.
# A new Markdown file in that folder becomes part of the section.
function(nubrel_guide_section target section)
    set(folder ${PROJECT_SOURCE_DIR}/docs/guia/${section})
    file(GLOB pages CONFIGURE_DEPENDS ${folder}/*.md)
    qt_add_resources(${target} guia_${section} PREFIX /guia/${section} BASE ${folder} FILES ${pages})
endfunction()
