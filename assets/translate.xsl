<?xml version="1.0" encoding="UTF-8"?>
<!-- One picture in one language: the source SVG with each element that has an id replaced by
     the element of the same id in the language's file (svg/<language>/<picture>.svg), which
     holds only the elements that differ: the texts, and the style when the language wants
     other faces. render.sh runs it with the language's file as the parameter language-file. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:param name="language-file"/>
  <xsl:variable name="replacements" select="document($language-file)//*[@id]"/>

  <xsl:template match="@*|node()">
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="*[@id]">
    <xsl:variable name="replacement" select="$replacements[@id = current()/@id]"/>
    <xsl:choose>
      <xsl:when test="$replacement"><xsl:copy-of select="$replacement"/></xsl:when>
      <xsl:otherwise>
        <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
