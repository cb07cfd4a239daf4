/** The answer of DO_XML_COMMAND, which the client library fills. */
public class CXMLResult {
    public String mResultStr;
    public int mReturnVal;
}
